#pragma once
// The drive identity of what a descriptor has open, for the check of a sweep's root.
#include "platform/DriveIdentity.h"

#include <cstdint>
#include <optional>

namespace platform::posix {

// The device and mount of the file open as fd: the mount from statx (Linux 5.8 on), else
// from the descriptor's fdinfo (3.15 on); the device alone before that. The mount's unique
// id too where the kernel gives it (6.8 on).
DriveIdentity identityOf(int fd);

// The unique id of the mount at `path`, when the path leads to the mount whose reusable id
// is `mountId` (the one the mount table lists); nothing otherwise or on an older kernel.
std::optional<std::uint64_t> uniqueMountIdAt(const std::string& path, std::uint64_t mountId);

} // namespace platform::posix

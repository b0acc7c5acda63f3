#pragma once
// The drive identity of what a descriptor has open, for the check of a sweep's root.
#include "platform/DriveIdentity.h"

namespace platform::posix {

// The device and mount of the file open as fd: the mount from statx (Linux 5.8 on), else
// from the descriptor's fdinfo (3.15 on); the device alone before that.
DriveIdentity identityOf(int fd);

} // namespace platform::posix

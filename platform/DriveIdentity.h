#pragma once
// What a drive is, beyond the path of its root: the sweep checks at its start that the root
// it opens is still the drive its letter stands for. A mount that another covers, or one
// that has gone, leaves a path that now leads into a different file system.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct DriveIdentity {
    bool known = false;                   // false: nothing to check (so always on Windows)
    std::uint64_t device = 0;             // the file system's device number
    std::optional<std::uint64_t> mountId; // the mount's id, where the system numbers mounts
};

// True when `actual`, the identity of an opened root, is the drive `expected` stands for.
// Where both know the mount, the mount decides: a bind mount shares its source's device,
// and some file systems (btrfs) list another device in the mount table than a stat of
// their files gives. Otherwise the device does. Nothing expected matches anything; an
// unknown actual matches nothing expected.
bool sameDrive(const DriveIdentity& expected, const DriveIdentity& actual);

// The identity of the file system and mount that a folder is on; unknown when it cannot
// be asked, and always on Windows, where a drive letter names its volume itself.
DriveIdentity folderIdentity(const std::string& path);

} // namespace platform

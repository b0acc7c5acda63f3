#pragma once
// What a drive is, beyond the path of its root: the drive list keeps it for each drive it
// shows, and the sweep checks at its start that the root it opens is still that drive. A
// mount that another covers, one that has gone, or a letter given to another volume leaves
// a path that now leads into a different file system.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct DriveIdentity {
    bool known = false;                   // false: nothing known of the drive
    std::uint64_t device = 0;             // Linux: the file system's device; Windows: the volume's serial
    std::optional<std::uint64_t> mountId; // Linux: the mount's id, which the kernel gives again once it is free
    // Linux 6.8 on: the mount's id that the kernel never gives again.
    std::optional<std::uint64_t> uniqueMountId;
    // Windows: the volume GUID path of the volume the root is on ("\\?\Volume{...}\"; empty
    // for a share, which has none) and the root folder's file index. Both stay what they were
    // while the same volume is behind the letter.
    std::string volume;
    std::optional<std::uint64_t> rootFile;
};

// True when `actual`, the identity of an opened root, is the drive `expected` stands for.
// The volume and the root folder must be the same where known. Where both know the mount,
// the mount decides (each id that both know must agree): a bind mount shares its source's
// device, and some file systems (btrfs) list another device in the mount table than a stat
// of their files gives. Otherwise the device does. Nothing expected matches anything; an
// unknown actual matches nothing expected.
bool sameDrive(const DriveIdentity& expected, const DriveIdentity& actual);

// The identity of the file system and mount that a folder is on (Windows: of the volume
// and the folder itself); unknown when it cannot be asked.
DriveIdentity folderIdentity(const std::string& path);

} // namespace platform

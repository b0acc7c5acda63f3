#pragma once
// Which mounts stand for drives on Linux, with which letters, kinds and names: "/" is C,
// the other file systems that hold user files take D, E, ... in order of mount path. A
// mount that another covers (on its own path or on one above it) is no drive: its path
// leads into the one that covers it.
#include "platform/DriveIdentity.h"
#include "platform/DriveServices.h"
#include "platform/posix/MountInfo.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::posix {

// What the mount table does not say: asked of the system, or of a test's fakes.
struct MountProbe {
    std::function<std::string(const MountEntry&)> label; // "" when the file system has none
    std::function<bool(const MountEntry&)> removable;    // the block device's removable flag
    std::function<bool(const std::string& path)> isDirectory;
    // The mount's id that is never given again, where the kernel tells it.
    std::function<std::optional<std::uint64_t>(const MountEntry&)> uniqueMountId;
};

struct MountedDrive {
    char letter = 0;
    std::string mountPath; // as mounted, without a trailing "/" (except "/" itself)
    DriveType type = DriveType::Fixed;
    std::string displayName; // "home (/home)"
    DriveIdentity identity;  // the mount's device and ids, as the table and the probe give them
};

// The drives of a mount table, in letter order. Beyond Z a mount gets no letter. Which
// mount covers which is told by the table's ids and parent ids and, for two on one path
// in one parent, by its order.
std::vector<MountedDrive> drivesOfMounts(const std::vector<MountEntry>& mounts, const MountProbe& probe);

// The drives of a table that has changed since `before` was made of it: a drive that
// had a letter keeps it while its mount stands (the same mount, device and path), as a
// volume keeps its letter on Windows; the new ones take the free letters in order of mount
// path. A letter in `held` (one that a drive list still shows) is not free even when its
// drive has gone, so that a letter the user sees never comes to name another drive.
std::vector<MountedDrive> keepLetters(std::vector<MountedDrive> drives, const std::vector<MountedDrive>& before,
                                      const std::string& held = {});

// The identity a mount stands for: its device and id as the table gives them.
DriveIdentity mountIdentity(const MountEntry& mount);

// True for kernel and pseudo file systems, which never hold user files.
bool isPseudoFileSystem(const std::string& fsType);
// The kind of drive a mount is (removable flag from the probe).
DriveType mountDriveType(const MountEntry& mount, bool removable);

// Labels from /dev/disk/by-label, removable flags from sysfs, directories from stat.
MountProbe systemMountProbe();
// The label of a mount's file system from a folder of links named by label, as udev
// makes /dev/disk/by-label; "" when no link leads to the mount's device.
std::string labelIn(const std::string& byLabel, const MountEntry& mount);
// The removable flag of a mount's disk from a folder of MAJOR:MINOR links into the
// device tree, as sysfs makes /sys/dev/block.
bool removableIn(const std::string& devBlock, const MountEntry& mount);

} // namespace platform::posix

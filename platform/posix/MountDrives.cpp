#include "platform/posix/MountDrives.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

namespace platform::posix {

namespace {

constexpr std::array<std::string_view, 33> kPseudoTypes = {
    "proc",      "sysfs",      "devtmpfs",    "devpts",    "cgroup",       "cgroup2",
    "securityfs", "debugfs",   "tracefs",     "bpf",       "autofs",       "mqueue",
    "hugetlbfs", "pstore",     "configfs",    "fusectl",   "binfmt_misc",  "efivarfs",
    "nsfs",      "selinuxfs",  "smackfs",     "apparmorfs", "rpc_pipefs",  "nfsd",
    "pipefs",    "sockfs",     "anon_inodefs", "binder",   "resctrl",      "fuse.gvfsd-fuse",
    "fuse.portal", "fuse.lxcfs", "none",
};

constexpr std::array<std::string_view, 20> kRemoteTypes = {
    "nfs",       "nfs4",      "cifs",         "smb3",        "smbfs",     "sshfs",
    "fuse.sshfs", "ncpfs",    "afs",          "ceph",        "glusterfs", "fuse.glusterfs",
    "9p",        "davfs",     "fuse.davfs2",  "fuse.rclone", "fuse.s3fs", "fuse.curlftpfs",
    "lustre",    "coda",
};

bool contains(std::string_view prefix, const std::string& path)
{
    return path == prefix || (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0
                              && path[prefix.size()] == '/');
}

// The kernel's own trees and the runtime folders of the system: no user files there.
// Removable media that a desktop mounts below /run/media are drives all the same.
bool isSystemPlace(const std::string& path)
{
    if (contains("/run/media", path))
        return path == "/run/media";
    return contains("/proc", path) || contains("/sys", path) || contains("/dev", path)
           || contains("/run", path);
}

bool isOpticalDevice(const std::string& source)
{
    // sr0, sr1, ... and the old scd names
    for (std::string_view prefix : {std::string_view("/dev/sr"), std::string_view("/dev/scd")}) {
        if (source.size() > prefix.size() && source.compare(0, prefix.size(), prefix) == 0
            && std::all_of(source.begin() + static_cast<long>(prefix.size()), source.end(),
                           [](char c) { return c >= '0' && c <= '9'; }))
            return true;
    }
    return false;
}

std::string directoryName(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

bool isDrive(const MountEntry& mount, const MountProbe& probe)
{
    if (isPseudoFileSystem(mount.fsType) || isSystemPlace(mount.target))
        return false;
    // Snap packages and the like: read-only images, not places for files.
    if (mount.fsType == "squashfs" && mount.readOnly)
        return false;
    // A bind mount of a single file (containers bind /etc/hosts and friends). A network
    // share is not asked: stat on a share whose server is gone can hang for minutes.
    if (mountDriveType(mount, false) == DriveType::Remote)
        return true;
    return !probe.isDirectory || probe.isDirectory(mount.target);
}

} // namespace

bool isPseudoFileSystem(const std::string& fsType)
{
    return std::find(kPseudoTypes.begin(), kPseudoTypes.end(), fsType) != kPseudoTypes.end();
}

DriveType mountDriveType(const MountEntry& mount, bool removable)
{
    // Optical first: sr devices carry the removable flag too.
    if (isOpticalDevice(mount.source) || mount.fsType == "iso9660" || mount.fsType == "udf")
        return DriveType::CdRom;
    if (std::find(kRemoteTypes.begin(), kRemoteTypes.end(), mount.fsType) != kRemoteTypes.end())
        return DriveType::Remote;
    if (mount.fsType == "tmpfs" || mount.fsType == "ramfs")
        return DriveType::RamDisk;
    return removable ? DriveType::Removable : DriveType::Fixed;
}

std::vector<MountedDrive> drivesOfMounts(const std::vector<MountEntry>& mounts,
                                         const MountProbe& probe)
{
    // One drive per mount path; a later mount on the same path is the one that is seen.
    std::map<std::string, const MountEntry*> byPath;
    for (const MountEntry& mount : mounts) {
        if (isDrive(mount, probe))
            byPath[mount.target] = &mount;
        else
            byPath.erase(mount.target);
    }

    std::vector<MountedDrive> drives;
    char next = 'D';
    auto add = [&](const MountEntry& mount, char letter) {
        MountedDrive drive;
        drive.letter = letter;
        drive.mountPath = mount.target;
        bool removable = probe.removable && probe.removable(mount);
        drive.type = mountDriveType(mount, removable);
        std::string label = probe.label ? probe.label(mount) : std::string();
        std::string name = !label.empty() ? label
                           : mount.target == "/" ? std::string("Filesystem root")
                                                 : directoryName(mount.target);
        drive.displayName = name + " (" + mount.target + ")";
        drives.push_back(std::move(drive));
    };
    if (auto root = byPath.find("/"); root != byPath.end())
        add(*root->second, 'C');
    // std::map keeps the paths in byte order.
    for (const auto& [path, mount] : byPath) {
        if (path == "/")
            continue;
        if (next > 'Z')
            break;
        add(*mount, next++);
    }
    return drives;
}

} // namespace platform::posix

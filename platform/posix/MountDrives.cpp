#include "platform/posix/MountDrives.h"

#include <sys/sysmacros.h>

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

namespace platform::posix {

namespace {

constexpr std::array<std::string_view, 33> kPseudoTypes = {
    "proc",       "sysfs",           "devtmpfs",    "devpts",     "cgroup", "cgroup2",      "securityfs",
    "debugfs",    "tracefs",         "bpf",         "autofs",     "mqueue", "hugetlbfs",    "pstore",
    "configfs",   "fusectl",         "binfmt_misc", "efivarfs",   "nsfs",   "selinuxfs",    "smackfs",
    "apparmorfs", "rpc_pipefs",      "nfsd",        "pipefs",     "sockfs", "anon_inodefs", "binder",
    "resctrl",    "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs", "none",
};

constexpr std::array<std::string_view, 20> kRemoteTypes = {
    "nfs",         "nfs4",        "cifs",      "smb3",           "smbfs",          "sshfs", "fuse.sshfs",
    "ncpfs",       "afs",         "ceph",      "glusterfs",      "fuse.glusterfs", "9p",    "davfs",
    "fuse.davfs2", "fuse.rclone", "fuse.s3fs", "fuse.curlftpfs", "lustre",         "coda",
};

bool contains(std::string_view prefix, const std::string& path)
{
    return path == prefix
           || (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0
               && path[prefix.size()] == '/');
}

// The kernel's own trees and the runtime folders of the system: no user files there.
// Removable media that a desktop mounts below /run/media are drives all the same.
bool isSystemPlace(const std::string& path)
{
    if (contains("/run/media", path))
        return path == "/run/media";
    return contains("/proc", path) || contains("/sys", path) || contains("/dev", path) || contains("/run", path);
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

// Which mounts a lookup of their own path still ends in. A lookup enters a mount when
// it enters the mount's parent, comes to the mount's path without crossing into another
// mount of that parent on a path above it, and the mount is the last one listed on that
// path in that parent; it ends there unless a mount is stacked on it (mounted in it on
// the same path). So a mount is covered by a later one on its own path and by one of the
// same parent on any path above its own, and with it goes all that is mounted in it.
// Mounts without ids are told apart by path and order alone.
class Reachability {
public:
    explicit Reachability(const std::vector<MountEntry>& mounts)
        : m_mounts(mounts),
          m_state(mounts.size(), Unknown)
    {
        for (std::size_t i = 0; i < mounts.size(); ++i) {
            const MountEntry& mount = mounts[i];
            if (hasIds(mount))
                m_byId[mount.id] = i;
            if (!isRoot(mount))
                m_children[parentOf(mount)][mount.target] = i; // the last one listed wins
        }
    }

    bool reachable(std::size_t i)
    {
        const MountEntry& mount = m_mounts[i];
        return entered(i) && !(hasIds(mount) && hasChildAt(mount.id, mount.target));
    }

private:
    enum State : unsigned char { Unknown, Visiting, Entered, Passed };

    static bool hasIds(const MountEntry& mount) { return mount.id >= 0 && mount.parentId >= 0; }
    // The root of the namespace names itself as its parent (old kernels' rootfs).
    static bool isRoot(const MountEntry& mount) { return hasIds(mount) && mount.parentId == mount.id; }
    static int parentOf(const MountEntry& mount) { return hasIds(mount) ? mount.parentId : -1; }

    bool entered(std::size_t i)
    {
        if (m_state[i] == Unknown) {
            m_state[i] = Visiting;
            m_state[i] = enters(i) ? Entered : Passed;
        }
        return m_state[i] != Passed; // a cycle of parents (a broken table) hides nothing
    }

    bool enters(std::size_t i)
    {
        const MountEntry& mount = m_mounts[i];
        if (isRoot(mount))
            return true;
        if (m_children[parentOf(mount)][mount.target] != i)
            return false; // a later mount on the same path in the same parent
        if (!hasIds(mount))
            return true;
        // Every path above the mount's own: "/", "/a", "/a/b" for "/a/b/c".
        const std::string& path = mount.target;
        for (std::size_t slash = path.find('/'); slash != std::string::npos && slash + 1 < path.size();
             slash = path.find('/', slash + 1)) {
            if (hasChildAt(mount.parentId, std::string_view(path).substr(0, slash == 0 ? 1 : slash)))
                return false;
        }
        // A parent the table does not list is the namespace's way in (a container's root).
        auto parent = m_byId.find(mount.parentId);
        return parent == m_byId.end() || m_state[parent->second] == Visiting || entered(parent->second);
    }

    bool hasChildAt(int parent, std::string_view path) const
    {
        auto children = m_children.find(parent);
        return children != m_children.end() && children->second.count(path) != 0;
    }

    const std::vector<MountEntry>& m_mounts;
    std::vector<State> m_state;
    std::map<int, std::size_t> m_byId;
    std::map<int, std::map<std::string_view, std::size_t, std::less<>>> m_children;
};

} // namespace

DriveIdentity mountIdentity(const MountEntry& mount)
{
    DriveIdentity identity;
    identity.known = true;
    identity.device = makedev(mount.devMajor, mount.devMinor);
    if (mount.id >= 0)
        identity.mountId = static_cast<std::uint64_t>(mount.id);
    return identity;
}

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

std::vector<MountedDrive> drivesOfMounts(const std::vector<MountEntry>& mounts, const MountProbe& probe)
{
    // One drive per mount that its path leads to: a covered mount is no drive, since its
    // root would lead into the file system that covers it.
    Reachability reachability(mounts);
    std::map<std::string, const MountEntry*> byPath;
    for (std::size_t i = 0; i < mounts.size(); ++i) {
        const MountEntry& mount = mounts[i];
        if (!reachability.reachable(i))
            continue;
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
        std::string name = !label.empty()        ? label
                           : mount.target == "/" ? std::string("Filesystem root")
                                                 : directoryName(mount.target);
        drive.displayName = name + " (" + mount.target + ")";
        drive.identity = mountIdentity(mount);
        // A share is not asked (see isDrive); its mount id alone can be given again.
        if (probe.uniqueMountId && drive.type != DriveType::Remote)
            drive.identity.uniqueMountId = probe.uniqueMountId(mount);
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

std::vector<MountedDrive> keepLetters(std::vector<MountedDrive> drives, const std::vector<MountedDrive>& before,
                                      const std::string& held)
{
    auto same = [](const MountedDrive& a, const MountedDrive& b) {
        return a.mountPath == b.mountPath && a.identity.device == b.identity.device
               && a.identity.mountId == b.identity.mountId && a.identity.uniqueMountId == b.identity.uniqueMountId;
    };
    bool taken['Z' + 1] = {};
    for (char letter : held)
        if (letter >= 'D' && letter <= 'Z')
            taken[static_cast<int>(letter)] = true;
    std::vector<bool> kept(drives.size(), false);
    for (std::size_t i = 0; i < drives.size(); ++i) {
        for (const MountedDrive& old : before) {
            if (old.letter >= 'D' && old.letter <= 'Z' && same(old, drives[i])) {
                drives[i].letter = old.letter;
                taken[static_cast<int>(old.letter)] = true;
                kept[i] = true;
                break;
            }
        }
    }
    // "/" is always C; the others, in the order of their paths as drivesOfMounts gives them.
    char next = 'D';
    std::vector<MountedDrive> lettered;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        if (!kept[i] && drives[i].letter != 'C') {
            while (next <= 'Z' && taken[static_cast<int>(next)])
                ++next;
            if (next > 'Z')
                continue;
            drives[i].letter = next;
            taken[static_cast<int>(next)] = true;
        }
        lettered.push_back(std::move(drives[i]));
    }
    std::sort(lettered.begin(), lettered.end(),
              [](const MountedDrive& a, const MountedDrive& b) { return a.letter < b.letter; });
    return lettered;
}

} // namespace platform::posix

/*
 * Tells which device and mount an open descriptor stands on, asking statx first, fstat when statx
 * fails, and fdinfo when the mount id is still lacking. folderIdentity opens the directory and
 * asks about that descriptor, so the answer belongs to the folder opened, even if its path leads
 * elsewhere later. A failed open or stat gives a default identity.
 */
#include "platform/posix/OpenIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace platform::posix {

namespace {

// "mnt_id:\t45" in /proc/self/fdinfo/FD.
std::optional<std::uint64_t> mountIdFromFdinfo(int fd)
{
    std::ifstream info("/proc/self/fdinfo/" + std::to_string(fd));
    std::string key;
    std::uint64_t value = 0;
    while (info >> key) {
        if (key == "mnt_id:")
            return info >> value ? std::optional<std::uint64_t>(value) : std::nullopt;
        // Drops the rest of the line so the next word read is a key again, not this key's value.
        info.ignore(4096, '\n');
    }
    return std::nullopt;
}

} // namespace

DriveIdentity identityOf(int fd)
{
    DriveIdentity identity;
    struct statx stx;
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &stx) == 0) {
        identity.known = true;
        identity.device = makedev(stx.stx_dev_major, stx.stx_dev_minor);
        // A successful statx may still lack the mount id: only the returned mask tells whether
        // stx_mnt_id was filled in.
        identity.mountId = (stx.stx_mask & STATX_MNT_ID) ? std::optional<std::uint64_t>(stx.stx_mnt_id)
                                                         : mountIdFromFdinfo(fd);
        return identity;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return identity;
    identity.known = true;
    identity.device = st.st_dev;
    identity.mountId = mountIdFromFdinfo(fd);
    return identity;
}

} // namespace platform::posix

namespace platform {

DriveIdentity folderIdentity(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    DriveIdentity identity = posix::identityOf(fd);
    ::close(fd);
    return identity;
}

} // namespace platform

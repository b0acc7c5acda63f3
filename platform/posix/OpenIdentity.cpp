/*
 * Asks the kernel which device and mount an open descriptor belongs to, and gathers the answer in
 * a DriveIdentity. A folder path is first opened, then identified through its descriptor, so the
 * device and the ids describe one opened object even if the path changes meanwhile. Ids the kernel
 * does not give stay unset, and the device alone still makes an identity known.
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

// Linux 6.8's mount id that is never given again; older headers do not name it.
constexpr unsigned kStatxMountIdUnique = 0x4000U;

std::optional<std::uint64_t> uniqueMountIdOf(int fd)
{
    struct statx stx;
    // Success alone is not enough: a kernel that does not know the requested bit can still return
    // 0, so stx_mask must confirm that stx_mnt_id holds the unique id.
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, kStatxMountIdUnique, &stx) != 0
        || !(stx.stx_mask & kStatxMountIdUnique))
        return std::nullopt;
    return stx.stx_mnt_id;
}

// "mnt_id:\t45" in /proc/self/fdinfo/FD.
std::optional<std::uint64_t> mountIdFromFdinfo(int fd)
{
    std::ifstream info("/proc/self/fdinfo/" + std::to_string(fd));
    std::string key;
    std::uint64_t value = 0;
    while (info >> key) {
        if (key == "mnt_id:")
            return info >> value ? std::optional<std::uint64_t>(value) : std::nullopt;
        // Skips the rest of another key's line, so the next word read is a key again.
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
        identity.mountId = (stx.stx_mask & STATX_MNT_ID) ? std::optional<std::uint64_t>(stx.stx_mnt_id)
                                                         : mountIdFromFdinfo(fd);
        identity.uniqueMountId = uniqueMountIdOf(fd);
        return identity;
    }
    // Reached when statx fails; fstat still gives the device. If that fails too, known is left
    // unset.
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return identity;
    identity.known = true;
    identity.device = st.st_dev;
    identity.mountId = mountIdFromFdinfo(fd);
    return identity;
}

std::optional<std::uint64_t> uniqueMountIdAt(const std::string& path, std::uint64_t mountId)
{
    // O_PATH opens nothing of the file system's own, and the two questions are asked of one
    // descriptor, so both answers are of the same mount.
    int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::uint64_t> unique;
    struct statx stx;
    // The path may by now lead to another mount, whose unique id must not be paired with mountId.
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MNT_ID, &stx) == 0 && (stx.stx_mask & STATX_MNT_ID)
        && stx.stx_mnt_id == mountId)
        unique = uniqueMountIdOf(fd);
    ::close(fd);
    return unique;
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

#include "platform/posix/HiveTarget.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform::posix {

namespace {

// As many links as the kernel follows in one path before it gives up with ELOOP.
constexpr int linkBound = 40;

std::string kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISSOCK(mode))
        return "a socket";
    return "of a kind of its own";
}

void place(HiveTarget& target, const std::string& path)
{
    target.path = path;
    std::size_t slash = path.rfind('/');
    target.folder = slash == 0 ? "/" : path.substr(0, slash);
    target.name = path.substr(slash + 1);
}

bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

int FileDescriptor::close()
{
    int rc = m_fd >= 0 ? ::close(m_fd) : 0;
    m_fd = -1;
    return rc;
}

HiveTarget openHiveTarget(const std::string& hivePath)
{
    HiveTarget target;
    place(target, hivePath);
    auto refuse = [&](std::string why) {
        target.state = HiveTarget::State::Refused;
        target.why = std::move(why);
        return std::move(target);
    };
    for (int links = 0;;) {
        struct stat info;
        if (lstat(target.path.c_str(), &info) != 0) {
            if (errno != ENOENT && errno != ENOTDIR)
                return refuse(std::strerror(errno));
            // A link that leads nowhere yet: its target is made where its folder is.
            target.state = HiveTarget::State::Missing;
            if (target.linked && !isFolder(target.folder)) {
                target.creatable = false;
                target.why = "the folder " + target.folder + " it links into does not exist";
            }
            return target;
        }
        if (S_ISLNK(info.st_mode)) {
            if (++links > linkBound)
                return refuse(std::strerror(ELOOP));
            std::string to(std::size_t(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
            ssize_t got = readlink(target.path.c_str(), to.data(), to.size());
            if (got < 0)
                return refuse(std::strerror(errno));
            if (std::size_t(got) == to.size())
                continue; // it grew since lstat: read it again
            to.resize(std::size_t(got));
            place(target, to.starts_with('/') ? to : target.folder + "/" + to);
            target.linked = true;
            continue;
        }
        if (!S_ISREG(info.st_mode))
            return refuse("it is " + kindOf(info.st_mode) + ", not a regular file");
        // Swapped for something else since lstat: O_NOFOLLOW refuses a link, O_NONBLOCK
        // keeps a FIFO from waiting for a writer, and fstat tells what was opened.
        target.fd = FileDescriptor(
            open(target.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!target.fd.valid()) {
            if ((errno == ELOOP || errno == ENOENT) && ++links <= linkBound)
                continue; // a link or nothing now: look again
            return refuse(std::strerror(errno));
        }
        if (fstat(target.fd.get(), &target.info) != 0)
            return refuse(std::strerror(errno));
        if (!S_ISREG(target.info.st_mode)) {
            target.fd.close();
            return refuse("it is " + kindOf(target.info.st_mode) + ", not a regular file");
        }
        // Reading a regular file never waits; the flag is only let go to read it plainly.
        fcntl(target.fd.get(), F_SETFL, fcntl(target.fd.get(), F_GETFL) & ~O_NONBLOCK);
        target.state = HiveTarget::State::Opened;
        return target;
    }
}

int readBounded(int fd, std::string& text)
{
    struct stat info;
    if (fstat(fd, &info) != 0)
        return errno;
    if (info.st_size > hiveSizeBound)
        return EFBIG;
    text.clear();
    text.reserve(std::size_t(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        text.append(buffer, std::size_t(got));
        if (text.size() > std::size_t(hiveSizeBound))
            return EFBIG; // it grew while being read
    }
}

} // namespace platform::posix

/*
 * Sets up conditions under which file operations fail, each bound to the life of one object: the
 * constructor brings the condition about, the destructor takes it back. A constructor that cannot
 * do so throws nothing; the directory and file ones leave a text in m_reason, the descriptor limit
 * only m_changed false. What is changed lies outside the object (file mode, inode flags, the
 * thread's capabilities, the process's limit), so each destructor needs what its constructor
 * saved.
 */
#include "Faults.h"
#include "TempTree.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Root reads any directory whatever its mode: CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH.
// Taking them out of the effective set (and back) is what makes mode 000 bite.
constexpr unsigned DacCapabilities = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool getCapabilities(__user_cap_data_struct (&data)[2])
{
    // Version 3 splits the 64 capabilities over two structs, hence the array of two; pid 0 means
    // the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

UnreadableDirectory::UnreadableDirectory(TempTree& tree, std::string_view relative)
    : m_path(tree.path(relative))
{
    if (::chmod(m_path.c_str(), 0) != 0) {
        m_reason = std::string("chmod: ") + std::strerror(errno);
        return;
    }
    __user_cap_data_struct data[2];
    // Both bits are below 32, so data[0] alone holds them. A user without them skips this step, as
    // the mode alone already stops the read.
    if (getCapabilities(data) && (data[0].effective & DacCapabilities)) {
        m_savedCapabilities[0] = data[0].effective;
        data[0].effective &= ~DacCapabilities;
        // The raw call changes the calling thread only, so the object must be destroyed on the
        // thread that made it. The permitted set stays whole, which is what lets the destructor
        // raise the bits again.
        if (!setCapabilities(data)) {
            m_reason = std::string("capset: ") + std::strerror(errno);
            return;
        }
        m_droppedCapabilities = true;
    }
    // access() would answer for the real user id, which for root keeps every capability.
    int probe = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (probe >= 0) {
        ::close(probe);
        m_reason = "the directory stays readable here";
    }
}

UnreadableDirectory::~UnreadableDirectory()
{
    if (m_droppedCapabilities) {
        __user_cap_data_struct data[2];
        if (getCapabilities(data)) {
            data[0].effective = m_savedCapabilities[0];
            setCapabilities(data);
        }
    }
    ::chmod(m_path.c_str(), 0755);
}

UnremovableFile::UnremovableFile(TempTree& tree, std::string_view relative)
    : m_path(tree.path(relative))
{
    int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        m_reason = std::string("no file attributes here: ") + std::strerror(errno);
    } else {
        // Added to the flags just read, because FS_IOC_SETFLAGS writes the whole set.
        flags |= FS_IMMUTABLE_FL;
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
            m_reason = std::string("cannot make a file immutable (needs root and ext4 or the like): ")
                       + std::strerror(errno);
    }
    if (fd >= 0)
        ::close(fd);
}

UnremovableFile::~UnremovableFile()
{
    if (!available())
        return;
    int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0)
        ::close(fd);
}

DescriptorLimit::DescriptorLimit(unsigned long limit)
{
    struct rlimit current;
    if (::getrlimit(RLIMIT_NOFILE, &current) != 0)
        return;
    m_saved = current.rlim_cur;
    // Only the soft limit moves; with the hard limit kept, the destructor may raise it back
    // without privileges.
    current.rlim_cur = limit;
    m_changed = ::setrlimit(RLIMIT_NOFILE, &current) == 0;
}

DescriptorLimit::~DescriptorLimit()
{
    if (!m_changed)
        return;
    struct rlimit current;
    ::getrlimit(RLIMIT_NOFILE, &current);
    current.rlim_cur = m_saved;
    ::setrlimit(RLIMIT_NOFILE, &current);
}

bool moveAsAnotherProgram(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

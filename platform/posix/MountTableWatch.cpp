#include "platform/posix/MountTableWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::posix {

namespace {

// An open mountinfo file keeps showing the namespace it was opened in.
unsigned long long currentNamespace()
{
    struct stat st {};
    return ::stat("/proc/self/ns/mnt", &st) == 0 ? static_cast<unsigned long long>(st.st_ino) : 0;
}

} // namespace

MountTableWatch::~MountTableWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void MountTableWatch::reopen()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
}

bool MountTableWatch::changed()
{
    const unsigned long long ns = currentNamespace();
    if (m_fd < 0 || ns == 0 || ns != m_namespace) {
        // The mark counts from the opening: what came before is in the table read next.
        reopen();
        m_namespace = ns;
        return true;
    }
    pollfd watched{m_fd, POLLPRI, 0};
    const int ready = ::poll(&watched, 1, 0);
    if (ready < 0)
        return true;
    return ready == 1 && (watched.revents & (POLLPRI | POLLERR | POLLNVAL)) != 0;
}

} // namespace platform::posix

#pragma once
// Whether /proc/self/mountinfo may have changed, asked without reading it: the kernel marks
// an open mountinfo file (POLLPRI) after every mount, unmount, move or remount in its
// namespace, so the table need be read again only then.

namespace platform::posix {

class MountTableWatch {
public:
    MountTableWatch() = default;
    ~MountTableWatch();
    MountTableWatch(const MountTableWatch&) = delete;
    MountTableWatch& operator=(const MountTableWatch&) = delete;

    // True when the table may differ from the one of the last call that returned true:
    // always at the first call, when the file cannot be watched, and when the process is
    // now in another mount namespace than the one the watched file shows.
    bool changed();

private:
    void reopen();

    int m_fd = -1;
    unsigned long long m_namespace = 0;
};

} // namespace platform::posix

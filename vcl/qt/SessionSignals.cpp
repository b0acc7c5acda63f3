/*
 * Turns termination signals into a call of `ended` on the event loop, through a pipe watched by a
 * socket notifier. The pipe must exist before the handlers are installed, and must outlive them on
 * destruction.
 */
#include "vcl/qt/SessionSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vcl::qt {

namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};
volatile sig_atomic_t s_writeEnd = -1;

void onSignal(int)
{
    // write() may change errno, which the interrupted code may be about to read.
    int saved = errno;
    char byte = 1;
    // A full pipe already holds a request: nothing is lost by dropping this one.
    if (write(s_writeEnd, &byte, 1) < 0) {
    }
    errno = saved;
}

} // namespace

SessionSignals::SessionSignals(std::function<void()> ended)
{
    int ends[2];
    // Non-blocking, so the handler can't hang on a full pipe and the drain loop below stops at an
    // empty one.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals keep their handling: they end the program at once
    m_read = ends[0];
    m_write = ends[1];
    s_writeEnd = m_write;
    m_notifier = std::make_unique<QSocketNotifier>(m_read, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [read = m_read, ended = std::move(ended)] {
                         // Drains everything pending: SIGTERM and SIGINT arriving before this runs
                         // give one call.
                         char buffer[64];
                         while (::read(read, buffer, sizeof buffer) > 0) {
                         }
                         ended();
                     });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < Count; ++i) {
        if (sigaction(Signals[i], nullptr, &m_former[i]) != 0 || m_former[i].sa_handler == SIG_IGN)
            continue;
        m_caught[i] = sigaction(Signals[i], &action, nullptr) == 0;
    }
}

SessionSignals::~SessionSignals()
{
    // Handlers go first: a later signal would otherwise write to a closed or reused descriptor.
    for (int i = 0; i < Count; ++i)
        if (m_caught[i])
            sigaction(Signals[i], &m_former[i], nullptr);
    m_notifier.reset();
    s_writeEnd = -1;
    if (m_read >= 0)
        close(m_read);
    if (m_write >= 0)
        close(m_write);
}

} // namespace vcl::qt

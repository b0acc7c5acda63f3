#pragma once
// Back-end header: SIGTERM, SIGINT and SIGHUP, the ways a Linux session (or the terminal)
// ends a program, delivered to the event loop. The handler does nothing but write a byte
// to a pipe (the only async-signal-safe way out); a socket notifier reads it and calls
// `ended` from the loop. A signal its parent left ignored (nohup) stays ignored.
#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace vcl::qt {

class SessionSignals {
public:
    explicit SessionSignals(std::function<void()> ended);
    ~SessionSignals(); // the signals' former handling again
    SessionSignals(const SessionSignals&) = delete;
    SessionSignals& operator=(const SessionSignals&) = delete;

private:
    static constexpr int Count = 3;
    struct sigaction m_former[Count];
    bool m_caught[Count] = {};
    int m_read = -1;
    int m_write = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace vcl::qt

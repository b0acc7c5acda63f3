#pragma once
// For the start-up benchmark: ends the process at once after the first paint of a window,
// printing the seconds from `mainEntered` to then. Both programs it compares (the real one
// and a minimal Qt window) end the same way, so neither pays for a tidy exit.
#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

class FirstPaintExit : public QObject {
public:
    explicit FirstPaintExit(std::chrono::steady_clock::time_point mainEntered)
        : m_mainEntered(mainEntered)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && !m_seen) {
            m_seen = true;
            // The first widget painted, the window itself or a child that covers it (Qt then
            // skips the window). Queued: runs once this paint pass of the window is done.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    double seconds =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_mainEntered).count();
                    std::printf("%.6f\n", seconds);
                    std::fflush(stdout);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::chrono::steady_clock::time_point m_mainEntered;
    bool m_seen = false;
};

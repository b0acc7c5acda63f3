#include "vcl/qt/EventLoop.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>

#include <functional>

namespace vcl::qt {

namespace {

class QtEventLoop : public vcl::EventLoopPeer {
public:
    explicit QtEventLoop(std::function<void()> endedByQt)
        : m_endedByQt(std::move(endedByQt))
    {
    }
    void run() override
    {
        if (m_quit)
            return;
        m_loop.exec();
        if (!m_quit && m_endedByQt)
            m_endedByQt();
    }
    void quit() override
    {
        m_quit = true;
        m_loop.exit(0);
    }

private:
    std::function<void()> m_endedByQt;
    QEventLoop m_loop;
    bool m_quit = false;
};

} // namespace

void processMessages()
{
    QApplication::processEvents(QEventLoop::AllEvents);
}

void keepAlive()
{
    // Paint and window-system events (the manager's ping among them); the user's input,
    // and a close request from the window manager, stay queued for the event loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void wakeForHeldInput()
{
    // The input that keepAlive left in the xcb queue is already read from the X server:
    // nothing new arrives to wake the event loop for it, which would then wait for the
    // next mouse move to handle the held click.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

std::unique_ptr<EventLoopPeer> makeEventLoop(std::function<void()> endedByQt)
{
    return std::make_unique<QtEventLoop>(std::move(endedByQt));
}

} // namespace vcl::qt

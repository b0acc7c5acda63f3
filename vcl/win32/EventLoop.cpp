#include "vcl/win32/EventLoop.h"

#include "vcl/win32/MessageLoop.h"

namespace vcl::win32 {

namespace {

// One loop level: Application::Run and each ShowModal run one, nested on the same thread.
class Win32EventLoop : public EventLoopPeer {
public:
    void run() override
    {
        m_quit = false;
        runUntil([this] { return m_quit; });
    }

    void quit() override
    {
        m_quit = true;
        // GetMessageW waits for a message: a thread message wakes it to look at the flag.
        PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
    }

private:
    bool m_quit = false;
};

} // namespace

std::unique_ptr<EventLoopPeer> makeEventLoop()
{
    return std::make_unique<Win32EventLoop>();
}

} // namespace vcl::win32

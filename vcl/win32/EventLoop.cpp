#include "vcl/win32/EventLoop.h"

#include "vcl/win32/NativeWindow.h"

namespace vcl::win32 {

void dispatchMessage(MSG& message)
{
    // IsDialogMessageW gives a plain window the dialog keyboard interface: our forms (nested
    // panels carry WS_EX_CONTROLPARENT so Tab descends into them), and a dialog box whose
    // messages come through here while it is open (ProcessMessages called inside it).
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && (isOurForm(root) || isDialogBox(root)) && IsDialogMessageW(root, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool processMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(int(message.wParam));
            return false;
        }
        dispatchMessage(message);
    }
    return true;
}

void keepAlive()
{
    // PM_QS_PAINT takes WM_PAINT only, which the system makes while a window has an
    // invalid region; the look also handles what other threads and programs send (the
    // session's query, a close request), whose hosts hold it while busy. The bound
    // guards against a window that never validates.
    MSG message;
    for (int i = 0; i < 256 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT); ++i)
        DispatchMessageW(&message);
}

bool runUntil(const std::function<bool()>& done)
{
    MSG message;
    while (!done()) {
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(int(message.wParam));
            return false;
        }
        if (got == -1)
            return false;
        dispatchMessage(message);
    }
    return true;
}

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

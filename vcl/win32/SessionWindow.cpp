#include "vcl/win32/NativeWindow.h"
#include "vcl/win32/SessionWindow.h"

#include "vcl/Testing.h"

namespace vcl::win32 {

namespace {

// A hidden top-level window of the program's own, standing for the application as the
// platform's application window does: the system sends WM_QUERYENDSESSION to every
// top-level window, and this one answers it once for the whole program (the main form's
// close query), instead of once per form.
class SessionWindow : public NativeWindow {
public:
    std::function<bool()> query;
    std::function<bool(bool)> ended;

protected:
    bool onMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        if (message == WM_QUERYENDSESSION) {
            result = (!query || query()) ? TRUE : FALSE;
            return true;
        }
        // Once this returns the system may end the process at any moment: a sweep under
        // way (which looks at the queue only between files) must not go on to be cut
        // inside a removal, so the process ends here, after the save.
        if (message == WM_ENDSESSION && wParam && ended && ended(true)) {
            if (auto hook = vcl::testing::detail::processEndHook())
                hook();
            else
                ExitProcess(0);
        }
        return false;
    }
};

SessionWindow& sessionWindow()
{
    static SessionWindow* window = [] {
        auto* w = new SessionWindow; // lives to the end of the process
        w->createOwn(WS_EX_TOOLWINDOW, WS_POPUP, L"", nullptr, RECT{0, 0, 0, 0});
        return w;
    }();
    return *window;
}

} // namespace

void setSessionEndHandler(std::function<bool()> query)
{
    sessionWindow().query = std::move(query);
}

void setSessionEndedHandler(std::function<bool(bool now)> ended)
{
    sessionWindow().ended = std::move(ended);
}

namespace {
TIcon g_applicationIcon;
}

const TIcon& applicationIcon()
{
    return g_applicationIcon;
}

void setApplicationIconSizes(const TIcon& icon)
{
    g_applicationIcon.Assign(icon);
}

HWND applicationWindow()
{
    return sessionWindow().handle();
}

} // namespace vcl::win32

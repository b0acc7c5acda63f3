#include "vcl/win32/NativeWindow.h"
#include "vcl/win32/SessionWindow.h"

namespace vcl::win32 {

namespace {

// A hidden top-level window of the program's own, standing for the application as the
// platform's application window does: the system sends WM_QUERYENDSESSION to every
// top-level window, and this one answers it once for the whole program (the main form's
// close query), instead of once per form.
class SessionWindow : public NativeWindow {
public:
    std::function<bool()> query;

protected:
    bool onMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override
    {
        if (message != WM_QUERYENDSESSION)
            return false;
        result = (!query || query()) ? TRUE : FALSE;
        return true;
    }
};

SessionWindow& sessionWindow()
{
    static SessionWindow* window = [] {
        auto* w = new SessionWindow;   // lives to the end of the process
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

#include "platform/win32/Wide.h"
#include "vcl/win32/Control.h"

#include <commctrl.h>

namespace vcl::win32 {

using platform::win32::toWide;

namespace {

// The system status bar in simple mode: one text part, no panels. It keeps the bounds it
// is given (CCS_NOPARENTALIGN | CCS_NORESIZE): the common layout puts it at the bottom.
class Win32StatusBar : public StatusBarPeer, public Win32Control {
public:
    Win32StatusBar(PeerHost& host, ControlPeer& parent)
        : Win32Control(host)
    {
        HWND parentHandle = parentWindow(parent);
        // The size grip only on a form the user can size, as the platform shows it.
        HWND root = GetAncestor(parentHandle, GA_ROOT);
        DWORD grip = (root && (GetWindowLongPtrW(root, GWL_STYLE) & WS_THICKFRAME)) ? SBARS_SIZEGRIP : 0;
        createSystem(STATUSCLASSNAMEW, 0, kChildStyle | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | grip, L"",
                     parentHandle, RECT{0, 0, 0, 0});
        SendMessageW(handle(), SB_SIMPLE, TRUE, 0);
    }

    void setSimpleText(const std::string& text) override
    {
        // SB_SIMPLEID addresses the simple part; no SBT_ flags: the text is drawn as is.
        SendMessageW(handle(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(toWide(text).c_str()));
    }

    void setCaption(const std::string&) override {}
    void setTabStop(bool) override {}
};

} // namespace
} // namespace vcl::win32

std::unique_ptr<vcl::StatusBarPeer> vcl::makeStatusBar(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<win32::Win32StatusBar>(host, parent);
}

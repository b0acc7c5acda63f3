#include "vcl/win32/Control.h"

namespace vcl::win32 {

namespace {

class Win32Button : public ButtonPeer, public Win32Control {
public:
    Win32Button(PeerHost& host, ControlPeer& parent)
        : Win32Control(host)
    {
        createSystem(L"BUTTON", 0, kChildStyle | BS_PUSHBUTTON | WS_TABSTOP, L"", parentWindow(parent),
                     RECT{0, 0, 0, 0});
    }

protected:
    // As on the platform, the focused push button is the default one: it wears the
    // default frame, and Enter (through the dialog keyboard interface) clicks it.
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == WM_SETFOCUS)
            SendMessageW(handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        else if (message == WM_KILLFOCUS)
            SendMessageW(handle(), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        return Win32Control::onMessage(message, wParam, lParam, result);
    }

    bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            m_host.hostClicked();
            result = 0;
            return true;
        }
        return Win32Control::onReflected(message, wParam, lParam, result);
    }
};

} // namespace
} // namespace vcl::win32

std::unique_ptr<vcl::ButtonPeer> vcl::makeButton(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<win32::Win32Button>(host, parent);
}

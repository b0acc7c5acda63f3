/*
 * Builds a group box from two windows: an outer container that holds the grouped controls, and a
 * system button inside it that draws the frame and caption. Caption, font, enabled state and size
 * reach the container first and are passed on to the frame, so a change to one must keep the other
 * in step. Both take their background from effectiveBackground().
 */
#include "platform/win32/Wide.h"
#include "vcl/win32/Control.h"
#include "vcl/win32/Colors.h"

namespace vcl::win32 {

using platform::win32::toWide;

namespace {

// The native group frame (BS_GROUPBOX) drawn inside a container of ours: a BUTTON does not
// pass its children's notifications on, and cannot carry WS_EX_CONTROLPARENT for Tab.
class GroupFrame : public NativeWindow {};

class Win32GroupBox : public GroupBoxPeer, public Win32Control {
public:
    Win32GroupBox(PeerHost& host, ControlPeer& parent)
        : Win32Control(host)
    {
        // The container comes first because its handle is the frame's parent. Both start empty;
        // WM_SIZE later gives the frame its size.
        createOwn(WS_EX_CONTROLPARENT, kChildStyle, L"", parentWindow(parent), RECT{0, 0, 0, 0});
        m_frame.createSystem(L"BUTTON", 0, kChildStyle | WS_VISIBLE | BS_GROUPBOX, L"", handle(), RECT{0, 0, 0, 0});
        SetWindowPos(m_frame.handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    void setCaption(const std::string& caption) override
    {
        SetWindowTextW(m_frame.handle(), toWide(caption).c_str());
        SetWindowTextW(handle(), toWide(caption).c_str());
    }

    void setFont(const TFontData& font) override
    {
        Win32Control::setFont(font);
        SendMessageW(m_frame.handle(), WM_SETFONT, reinterpret_cast<WPARAM>(nativeFont()), TRUE);
    }

    void setEnabled(bool enabled) override
    {
        Win32Control::setEnabled(enabled);
        // Disabling a parent window leaves its children's own state alone, so the frame needs its
        // own call to gray its caption.
        EnableWindow(m_frame.handle(), enabled);
    }

    void setChildOrder(const std::vector<ControlPeer*>& children) override
    {
        Win32Control::setChildOrder(children);
        // The frame stays under every control, and last in the tab walk.
        SetWindowPos(m_frame.handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

protected:
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case WM_SIZE:
            // The frame fills the client area: a 200 by 100 client gives a 200 by 100 frame.
            // lParam is already in device pixels, so nothing is scaled here.
            SetWindowPos(m_frame.handle(), nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
            return false;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            // lParam names the asking control; only the frame is answered here. The button paints
            // with the returned brush, which is shared and must not be deleted.
            if (reinterpret_cast<HWND>(lParam) == m_frame.handle()) {
                HDC dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, toColorRef(m_font.Color, GetSysColor(COLOR_BTNTEXT)));
                SetBkColor(dc, toColorRef(effectiveBackground()));
                result = reinterpret_cast<LRESULT>(sharedBrush(effectiveBackground()));
                return true;
            }
            return false;
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(handle(), &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, sharedBrush(effectiveBackground()));
            result = 1;
            return true;
        }
        default: return Win32Control::onMessage(message, wParam, lParam, result);
        }
    }

    TColor backgroundColor() const override { return effectiveBackground(); }

private:
    GroupFrame m_frame;
};

} // namespace
} // namespace vcl::win32

std::unique_ptr<vcl::GroupBoxPeer> vcl::makeGroupBox(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<win32::Win32GroupBox>(host, parent);
}

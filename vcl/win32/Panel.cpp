#include "platform/win32/Wide.h"
#include "vcl/win32/Bevel.h"
#include "vcl/win32/Canvas.h"
#include "vcl/win32/Colors.h"
#include "vcl/win32/Control.h"

namespace vcl::win32 {

using platform::win32::toWide;

namespace {

// A panel: our own window, painted with its bevels and its caption centred. WS_EX_CONTROLPARENT
// lets Tab and Shift+Tab enter its children.
class Win32Panel : public PanelPeer, public Win32Control {
public:
    Win32Panel(PeerHost& host, ControlPeer& parent)
        : Win32Control(host)
    {
        createOwn(WS_EX_CONTROLPARENT, kChildStyle | WS_CLIPCHILDREN, L"", parentWindow(parent), RECT{0, 0, 0, 0});
    }

    void setBevels(BevelCut inner, BevelCut outer, bool borderSingle) override
    {
        m_inner = inner;
        m_outer = outer;
        // The platform's single border on a 3-D control is the sunken client edge
        // (WS_EX_CLIENTEDGE, two pixels): children at 0, 0 sit inside it.
        LONG_PTR ex = GetWindowLongPtrW(handle(), GWL_EXSTYLE);
        LONG_PTR wanted = borderSingle ? (ex | WS_EX_CLIENTEDGE) : (ex & ~LONG_PTR(WS_EX_CLIENTEDGE));
        if (wanted != ex) {
            SetWindowLongPtrW(handle(), GWL_EXSTYLE, wanted);
            SetWindowPos(handle(), nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
        InvalidateRect(handle(), nullptr, TRUE);
    }

    void setCaption(const std::string& caption) override
    {
        m_caption = toWide(caption);
        SetWindowTextW(handle(), m_caption.c_str());
        InvalidateRect(handle(), nullptr, TRUE);
    }

protected:
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (paintMessage(message, wParam, result))
            return true;
        return Win32Control::onMessage(message, wParam, lParam, result);
    }

private:
    void paint(HDC dc) override
    {
        RECT r;
        GetClientRect(handle(), &r);
        drawBevel(dc, r, m_outer);
        drawBevel(dc, r, m_inner);
        FillRect(dc, &r, sharedBrush(backgroundColor()));
        if (!m_caption.empty()) {
            // No prefix: the caption shows progress with file paths, where "&" is a letter.
            HGDIOBJ old = SelectObject(dc, nativeFont());
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, toColorRef(m_font.Color, GetSysColor(COLOR_BTNTEXT)));
            DrawTextW(dc, m_caption.c_str(), int(m_caption.size()), &r,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
            SelectObject(dc, old);
        }
    }

    BevelCut m_inner = BevelCut::None;
    BevelCut m_outer = BevelCut::Raised;
    std::wstring m_caption;
};

} // namespace
} // namespace vcl::win32

std::unique_ptr<vcl::PanelPeer> vcl::makePanel(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<win32::Win32Panel>(host, parent);
}

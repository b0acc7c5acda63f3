#include "vcl/win32/Canvas.h"
#include "vcl/win32/Colors.h"
#include "vcl/win32/Control.h"

#include "platform/win32/Wide.h"

#include <windowsx.h>

#include <algorithm>

namespace vcl::win32 {

namespace {

// A window of our own class that the host paints and that reports the mouse. A click
// activates the form without moving its focus; with a tab stop (WS_TABSTOP) the dialog
// keyboard interface moves the focus to it, and it keeps Enter for its host.
class Win32Surface : public SurfacePeer, public Win32Control {
public:
    Win32Surface(PeerHost& host, ControlPeer& parent, SurfaceKind kind)
        : Win32Control(host),
          m_kind(kind)
    {
        DWORD exStyle = 0, style = kChildStyle;
        if (kind == SurfaceKind::Container) {
            // Tab and Shift+Tab enter its children.
            exStyle |= WS_EX_CONTROLPARENT;
            style |= WS_CLIPCHILDREN;
        }
        if (kind == SurfaceKind::Frame)
            style |= WS_DISABLED; // the mouse goes past it
        createOwn(exStyle, style, L"", parentWindow(parent), RECT{0, 0, 0, 0});
        // A new child window goes below its siblings; a control drawn later lies over one
        // drawn earlier (a picture over the frame around it), as on Qt. Windowed controls
        // are stacked by their tab order.
        if (kind != SurfaceKind::Container)
            SetWindowPos(handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    void setClientEdge(bool edge) override
    {
        // The platform's single border on a 3-D control: WS_EX_CLIENTEDGE, two pixels.
        LONG_PTR ex = GetWindowLongPtrW(handle(), GWL_EXSTYLE);
        LONG_PTR wanted = edge ? (ex | WS_EX_CLIENTEDGE) : (ex & ~LONG_PTR(WS_EX_CLIENTEDGE));
        if (wanted == ex)
            return;
        SetWindowLongPtrW(handle(), GWL_EXSTYLE, wanted);
        SetWindowPos(handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        InvalidateRect(handle(), nullptr, TRUE);
    }

    void setBounds(const TRect& rect) override
    {
        Win32Control::setBounds(rect);
        if (m_kind == SurfaceKind::Frame)
            shapeRing();
    }

    // Kept here and answered as the window text (WM_GETTEXT), for tools and readers that
    // read it: not set with WM_SETTEXT, whose handling tells readers of each change, while
    // the control says when a reader may be told (announceName).
    void setCaption(const std::string& caption) override
    {
        m_caption = platform::win32::toWide(caption);
        InvalidateRect(handle(), nullptr, TRUE);
    }

    void setEnabled(bool enabled) override
    {
        if (m_kind != SurfaceKind::Frame)
            Win32Control::setEnabled(enabled);
        InvalidateRect(handle(), nullptr, TRUE);
    }

    void setTabStop(bool tabStop) override
    {
        if (m_kind == SurfaceKind::Plain)
            Win32Control::setTabStop(tabStop);
    }

protected:
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (paintMessage(message, wParam, result))
            return true;
        switch (message) {
        case WM_MOUSEACTIVATE: result = MA_ACTIVATE; return true;
        case WM_GETTEXTLENGTH: result = LRESULT(m_caption.size()); return true;
        case WM_GETTEXT: {
            size_t room = size_t(wParam);
            auto* out = reinterpret_cast<wchar_t*>(lParam);
            if (!out || room == 0) {
                result = 0;
                return true;
            }
            size_t n = std::min(room - 1, m_caption.size());
            std::copy_n(m_caption.data(), n, out);
            out[n] = L'\0';
            result = LRESULT(n);
            return true;
        }
        case WM_GETDLGCODE: {
            // Enter is the focused control's, not the window's default button's, as a push
            // button's is (IsDialogMessageW asks before it acts on the key).
            auto* msg = reinterpret_cast<const MSG*>(lParam);
            bool enter = msg && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP || msg->message == WM_CHAR)
                         && msg->wParam == VK_RETURN;
            result = enter && (GetWindowLongPtrW(handle(), GWL_STYLE) & WS_TABSTOP) ? DLGC_WANTMESSAGE : 0;
            return true;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The host shows the focus: painted again whoever took or gave it.
            InvalidateRect(handle(), nullptr, TRUE);
            return Win32Control::onMessage(message, wParam, lParam, result);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetCapture(handle());
            m_down = true;
            report(MouseAction::Down, lParam);
            // The second press of a double click is a press too, as on Qt.
            if (message == WM_LBUTTONDBLCLK)
                m_host.hostDoubleClicked();
            return true;
        case WM_MOUSEMOVE:
            if (!m_tracking) {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, handle(), 0};
                TrackMouseEvent(&track);
                m_tracking = true;
                report(MouseAction::Enter, lParam);
            }
            report(MouseAction::Move, lParam);
            return true;
        case WM_MOUSELEAVE:
            m_tracking = false;
            report(MouseAction::Leave, lParam);
            return true;
        case WM_LBUTTONUP:
            if (!m_down)
                return true;
            m_down = false;
            ReleaseCapture();
            report(MouseAction::Up, lParam);
            return true;
        case WM_CAPTURECHANGED:
            if (m_down) {
                m_down = false;
                report(MouseAction::Cancel, lParam);
            }
            return true;
        default: return Win32Control::onMessage(message, wParam, lParam, result);
        }
    }

private:
    void paint(HDC dc) override
    {
        RECT r;
        GetClientRect(handle(), &r);
        // A child window is never see-through: it shows its own colour or its parent's
        // where the host paints nothing. A frame's ring is all edge.
        if (m_kind != SurfaceKind::Frame)
            FillRect(dc, &r, sharedBrush(effectiveBackground()));
        HdcCanvas canvas(dc);
        m_host.hostPaint(canvas, TSize{int(r.right), int(r.bottom)});
    }

    void report(MouseAction action, LPARAM lParam)
    {
        RECT r;
        GetClientRect(handle(), &r);
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        m_host.hostMouse(MouseReport{action, int(p.x), int(p.y), PtInRect(&r, p) != FALSE});
    }

    // Only the frame's ring, two bevel edges wide, belongs to the window, so the pictures
    // and controls inside it show through whatever the z-order.
    void shapeRing()
    {
        RECT r;
        GetClientRect(handle(), &r);
        int ring = 2 * bevelEdgeWidth();
        HRGN outer = CreateRectRgn(0, 0, r.right, r.bottom);
        HRGN inner = CreateRectRgn(ring, ring, r.right - ring, r.bottom - ring);
        CombineRgn(outer, outer, inner, RGN_DIFF);
        DeleteObject(inner);
        SetWindowRgn(handle(), outer, TRUE); // the window owns the region from here on
    }

    SurfaceKind m_kind;
    std::wstring m_caption;
    bool m_down = false;
    bool m_tracking = false;
};

} // namespace
} // namespace vcl::win32

std::unique_ptr<vcl::SurfacePeer> vcl::makeSurface(PeerHost& host, ControlPeer& parent, SurfaceKind kind)
{
    return std::make_unique<win32::Win32Surface>(host, parent, kind);
}

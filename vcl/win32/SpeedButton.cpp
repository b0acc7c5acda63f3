/*
 * Implements a picture button worked by the mouse alone, with an optional caption. The setters and
 * the mouse messages only change state and invalidate the window; paint() then draws edge, glyph
 * and caption from that state. A press takes the capture, moves update the sunken look, and the
 * release decides whether the host hears of a click. Losing the capture on the way cancels the
 * press.
 */
#include "platform/win32/Wide.h"
#include "vcl/win32/Canvas.h"
#include "vcl/win32/Colors.h"
#include "vcl/win32/Control.h"
#include "vcl/win32/PictureBitmap.h"

#include <windowsx.h>

namespace vcl::win32 {

using platform::win32::toWide;

namespace {

// The flat picture button: our own window, never focused (no WS_TABSTOP, and a click does
// not take the focus). Flat, it shows a raised edge only while the mouse is over it and a
// sunken one while pressed; a click is a press and a release inside it.
class Win32SpeedButton : public SpeedButtonPeer, public Win32Control {
public:
    Win32SpeedButton(PeerHost& host, ControlPeer& parent)
        : Win32Control(host)
    {
        createOwn(0, kChildStyle, L"", parentWindow(parent), RECT{0, 0, 0, 0});
    }

    void setGlyph(const TPicture& glyph) override
    {
        m_glyph.assign(glyph);
        InvalidateRect(handle(), nullptr, TRUE);
    }

    void setFlat(bool flat) override
    {
        m_flat = flat;
        InvalidateRect(handle(), nullptr, TRUE);
    }

    void setCaption(const std::string& caption) override
    {
        m_caption = toWide(caption);
        SetWindowTextW(handle(), m_caption.c_str());
        InvalidateRect(handle(), nullptr, TRUE);
    }

    void setTabStop(bool) override {}   // a speed button never takes the focus

protected:
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (paintMessage(message, wParam, result))
            return true;
        switch (message) {
        case WM_MOUSEACTIVATE:
            result = MA_ACTIVATE;   // activate the form, but leave its focus where it is
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // The capture brings the moves and the release here even when the mouse has left the
            // button.
            SetCapture(handle());
            m_pressed = m_down = true;
            // A double click arrives as down, up, double click, up. The third message counts as a
            // press too, so the host hears two clicks and one double click.
            if (message == WM_LBUTTONDBLCLK)
                m_host.hostDoubleClicked();
            InvalidateRect(handle(), nullptr, TRUE);
            return true;
        case WM_MOUSEMOVE: {
            bool inside = contains(lParam);
            // One WM_MOUSELEAVE uses up the tracking request, so the first move after it must ask
            // again.
            if (!m_hot) {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, handle(), 0};
                TrackMouseEvent(&track);
                m_hot = true;
                InvalidateRect(handle(), nullptr, TRUE);
            }
            if (m_down && inside != m_pressed) {
                m_pressed = inside;
                InvalidateRect(handle(), nullptr, TRUE);
            }
            return true;
        }
        case WM_MOUSELEAVE:
            m_hot = false;
            InvalidateRect(handle(), nullptr, TRUE);
            return true;
        case WM_LBUTTONUP: {
            bool click = m_down && contains(lParam);
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: with m_down
            // false, that case does nothing.
            m_down = m_pressed = false;
            ReleaseCapture();
            InvalidateRect(handle(), nullptr, TRUE);
            // Shows the released button before the host's handler runs, which may take long.
            UpdateWindow(handle());
            if (click)
                m_host.hostClicked();
            return true;
        }
        case WM_CAPTURECHANGED:
            // The capture went elsewhere in mid-press: the press is dropped, and a later release
            // makes no click.
            if (m_down) {
                m_down = m_pressed = false;
                InvalidateRect(handle(), nullptr, TRUE);
            }
            return true;
        case WM_ENABLE:
            InvalidateRect(handle(), nullptr, TRUE);
            return false;
        default:
            return Win32Control::onMessage(message, wParam, lParam, result);
        }
    }

private:
    bool contains(LPARAM lParam) const
    {
        RECT r;
        GetClientRect(handle(), &r);
        // Under capture the mouse may be left of the button or above it, where coordinates are
        // negative: a low word of 0xFFFF must read as -1, not 65535.
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        return PtInRect(&r, p) != FALSE;
    }

    void paint(HDC dc) override
    {
        RECT r;
        GetClientRect(handle(), &r);
        FillRect(dc, &r, sharedBrush(effectiveBackground()));
        // Without BF_ADJUST the edges leave r unchanged, so the layout below works on the whole
        // client area.
        if (m_pressed)
            DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
        else if (!m_flat)
            DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
        else if (m_hot && IsWindowEnabled(handle()))
            DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);

        HGDIOBJ old = SelectObject(dc, nativeFont());
        SIZE text{0, 0};
        if (!m_caption.empty())
            GetTextExtentPoint32W(dc, m_caption.c_str(), int(m_caption.size()), &text);
        TSize glyph = m_glyph.empty() ? TSize{} : TSize{m_glyph.width(), m_glyph.height()};
        GlyphLayout at = layoutGlyph({int(r.right), int(r.bottom)}, glyph, {int(text.cx), int(text.cy)}, 4,
                                     m_pressed ? 1 : 0);
        if (glyph.cx)
            m_glyph.draw(dc, at.glyph.Left, at.glyph.Top, glyph.cx, glyph.cy);
        if (text.cx) {
            // Centred up and down by DrawTextW over the whole height, on the line height it uses.
            int shift = at.caption.Top - (r.bottom - text.cy) / 2;
            // With a height of 25 and text 13 high, DT_VCENTER alone puts the text at 6. If the
            // layout wants it at 7, shift is 1: the rectangle runs from 1 to 26 and the text lands
            // at 7.
            RECT t{at.caption.Left, shift, at.caption.Right, r.bottom + shift};
            SetBkMode(dc, TRANSPARENT);
            bool enabled = IsWindowEnabled(handle()) != FALSE;
            SetTextColor(dc, enabled ? toColorRef(m_font.Color, GetSysColor(COLOR_BTNTEXT)) : GetSysColor(COLOR_GRAYTEXT));
            DrawTextW(dc, m_caption.c_str(), int(m_caption.size()), &t, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        }
        SelectObject(dc, old);
    }

    PictureBitmap m_glyph;
    std::wstring m_caption;
    bool m_flat = false;
    bool m_hot = false;
    // True from the press until the release or the loss of the capture, wherever the mouse is;
    // m_pressed follows whether the mouse is inside meanwhile.
    bool m_down = false;
    bool m_pressed = false;
};

} // namespace
} // namespace vcl::win32

std::unique_ptr<vcl::SpeedButtonPeer> vcl::makeSpeedButton(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<win32::Win32SpeedButton>(host, parent);
}

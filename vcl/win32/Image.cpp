/*
 * Shows a picture in a child window and turns mouse presses into clicks for the host. A press
 * captures the mouse and sets m_down; the release reports a click if m_down still holds and the
 * pointer is inside, and losing the capture in between cancels it.
 */
#include "vcl/win32/Colors.h"
#include "vcl/win32/Control.h"
#include "vcl/win32/PictureBitmap.h"

#include <windowsx.h>

namespace vcl::win32 {

namespace {

// A picture at the top left of its rectangle, over the parent's colour; a press and a
// release inside it is a click.
class Win32Image : public ImagePeer, public Win32Control {
public:
    Win32Image(PeerHost& host, ControlPeer& parent)
        : Win32Control(host)
    {
        createOwn(0, kChildStyle, L"", parentWindow(parent), RECT{0, 0, 0, 0});
    }

    void setPicture(const TPicture& picture) override
    {
        m_bitmap.assign(picture);
        InvalidateRect(handle(), nullptr, TRUE);
    }

    void setTabStop(bool) override {}

protected:
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (paintMessage(message, wParam, result))
            return true;
        switch (message) {
        case WM_MOUSEACTIVATE:
            // Activates the form and still delivers the press, so the first click on an inactive
            // form counts.
            result = MA_ACTIVATE;
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetCapture(handle());
            m_down = true;
            // The second press of a double click is a press too, as on Qt.
            if (message == WM_LBUTTONDBLCLK)
                m_host.hostDoubleClicked();
            return true;
        case WM_LBUTTONUP: {
            RECT r;
            GetClientRect(handle(), &r);
            // With the mouse captured the release may lie left of or above the window. These
            // macros keep the sign, where LOWORD would turn -5 into 65531.
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // Worked out before ReleaseCapture, which sends WM_CAPTURECHANGED and so clears
            // m_down. The host is called last, when no press or capture is pending.
            bool click = m_down && PtInRect(&r, p);
            m_down = false;
            ReleaseCapture();
            if (click)
                m_host.hostClicked();
            return true;
        }
        case WM_CAPTURECHANGED:
            m_down = false;
            return true;
        default:
            return Win32Control::onMessage(message, wParam, lParam, result);
        }
    }

private:
    void paint(HDC dc) override
    {
        RECT r;
        GetClientRect(handle(), &r);
        // The fill comes first, so the parent's colour shows wherever the bitmap, drawn at its own
        // size, does not reach.
        FillRect(dc, &r, sharedBrush(effectiveBackground()));
        m_bitmap.draw(dc, 0, 0, m_bitmap.width(), m_bitmap.height());
    }

    PictureBitmap m_bitmap;
    bool m_down = false;
};

} // namespace
} // namespace vcl::win32

std::unique_ptr<vcl::ImagePeer> vcl::makeImage(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<win32::Win32Image>(host, parent);
}

#include "vcl/win32/Bevel.h"

#include "vcl/win32/Control.h"

namespace vcl::win32 {

void drawBevel(HDC dc, RECT& rect, BevelCut cut)
{
    if (cut == BevelCut::None)
        return;
    // BDR_RAISEDINNER: highlight top-left, shadow bottom-right (COLOR_BTNHIGHLIGHT and
    // COLOR_BTNSHADOW), the pair the platform's panels use for a one-pixel bevel.
    DrawEdge(dc, &rect, cut == BevelCut::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
}

namespace {

// A bevel frame: only its edge belongs to the window (a window region), so the pictures
// and controls inside it show through whatever the z-order.
class Win32Bevel : public BevelPeer, public Win32Control {
public:
    Win32Bevel(PeerHost& host, ControlPeer& parent)
        : Win32Control(host)
    {
        createOwn(0, kChildStyle | WS_DISABLED, L"", parentWindow(parent), RECT{0, 0, 0, 0});
    }

    void setBevel(bool frame, BevelCut style) override
    {
        m_frame = frame;
        m_style = style;
        shapeRegion();
        InvalidateRect(handle(), nullptr, TRUE);
    }

    void setBounds(const TRect& rect) override
    {
        Win32Control::setBounds(rect);
        shapeRegion();
    }

    void setTabStop(bool) override {}

protected:
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // WM_PRINTCLIENT too: a window printed into a bitmap shows its frame as on the screen.
        if (message == WM_PRINTCLIENT) {
            paintFrame(reinterpret_cast<HDC>(wParam));
            result = 0;
            return true;
        }
        if (message != WM_PAINT)
            return Win32Control::onMessage(message, wParam, lParam, result);
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(handle(), &ps);
        paintFrame(dc);
        EndPaint(handle(), &ps);
        result = 0;
        return true;
    }

private:
    void paintFrame(HDC dc)
    {
        RECT r;
        GetClientRect(handle(), &r);
        if (m_frame)
            drawBevel(dc, r, m_style);
    }

    void shapeRegion()
    {
        RECT r;
        GetClientRect(handle(), &r);
        HRGN outer = CreateRectRgn(0, 0, r.right, r.bottom);
        HRGN inner = CreateRectRgn(1, 1, r.right - 1, r.bottom - 1);
        CombineRgn(outer, outer, inner, RGN_DIFF);
        DeleteObject(inner);
        SetWindowRgn(handle(), outer, TRUE);   // the window owns the region from here on
    }

    bool m_frame = true;
    BevelCut m_style = BevelCut::Lowered;
};

} // namespace
} // namespace vcl::win32

std::unique_ptr<vcl::BevelPeer> vcl::makeBevel(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<win32::Win32Bevel>(host, parent);
}

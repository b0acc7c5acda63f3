#pragma once
// A canvas over an HDC: the owner-draw surface that WM_DRAWITEM hands over, or the screen
// (GetDC(nullptr)) for measuring. Fonts at 96 dpi are scaled to the system DPI, which is
// what our windows are laid out by.
#include "vcl/Peer.h"

#include <windows.h>

namespace vcl::win32 {

class HdcCanvas : public CanvasPeer {
public:
    explicit HdcCanvas(HDC dc); // borrowed: the caller keeps it
    HdcCanvas();                // the screen, released by the destructor
    ~HdcCanvas() override;
    HdcCanvas(const HdcCanvas&) = delete;
    HdcCanvas& operator=(const HdcCanvas&) = delete;

    void fillRect(const TRect& rect, TColor color) override;
    int textHeight(const TFontData& font, const std::string& text) override;
    int textWidth(const TFontData& font, const std::string& text) override;
    void drawText(const TRect& rect, const std::string& text, const TFontData& font, unsigned format) override;
    void drawFocusRect(const TRect& rect) override;
    void drawSystemImage(platform::SystemImageListHandle list, int index, int x, int y, bool transparent) override;
    double pixelScale() override;
    void drawBevel(TRect& rect, BevelCut cut) override;
    void drawButtonFrame(const TRect& rect, ButtonFrame frame) override;
    void drawPicture(const TRect& rect, const TPicture& picture) override;

    HDC dc() const { return m_dc; }

private:
    void selectFont(const TFontData& font);
    HDC m_dc;
    bool m_screen;
    HGDIOBJ m_originalFont = nullptr;
};

// A bevel edge's width in device pixels: one 96-dpi pixel, at least one.
int bevelEdgeWidth();

inline RECT toRect(const TRect& r)
{
    return RECT{r.Left, r.Top, r.Right, r.Bottom};
}
inline TRect fromRect(const RECT& r)
{
    return TRect{r.left, r.top, r.right, r.bottom};
}

} // namespace vcl::win32

#include "vcl/win32/Canvas.h"

#include "platform/win32/Wide.h"

#include "vcl/win32/Colors.h"
#include "vcl/win32/Dpi.h"
#include "vcl/win32/Fonts.h"
#include "vcl/win32/Picture.h"

#include <commctrl.h>

#include <algorithm>

namespace vcl::win32 {

using platform::win32::toWide;

HdcCanvas::HdcCanvas(HDC dc)
    : m_dc(dc),
      m_screen(false)
{
}

HdcCanvas::HdcCanvas()
    : m_dc(GetDC(nullptr)),
      m_screen(true)
{
}

HdcCanvas::~HdcCanvas()
{
    if (m_originalFont)
        SelectObject(m_dc, m_originalFont);
    if (m_screen)
        ReleaseDC(nullptr, m_dc);
}

void HdcCanvas::selectFont(const TFontData& font)
{
    HGDIOBJ previous = SelectObject(m_dc, sharedFont(font.Name, font.Height, font.Bold, systemDpi()));
    if (!m_originalFont)
        m_originalFont = previous;
}

void HdcCanvas::fillRect(const TRect& rect, TColor color)
{
    RECT r = toRect(rect);
    FillRect(m_dc, &r, sharedBrush(color, clWindow));
}

int HdcCanvas::textHeight(const TFontData& font, const std::string&)
{
    selectFont(font);
    TEXTMETRICW tm{};
    GetTextMetricsW(m_dc, &tm);
    return tm.tmHeight;
}

int HdcCanvas::textWidth(const TFontData& font, const std::string& text)
{
    selectFont(font);
    std::wstring wide = toWide(text);
    SIZE size{};
    GetTextExtentPoint32W(m_dc, wide.c_str(), int(wide.size()), &size);
    return size.cx;
}

void HdcCanvas::drawText(const TRect& rect, const std::string& text, const TFontData& font, unsigned format)
{
    selectFont(font);
    UINT flags = 0;
    if (format & tfSingleLine)
        flags |= DT_SINGLELINE;
    if (format & tfVerticalCenter)
        flags |= DT_VCENTER; // honoured with DT_SINGLELINE only
    if (format & tfNoPrefix)
        flags |= DT_NOPREFIX;
    if (format & tfCenter)
        flags |= DT_CENTER;
    std::wstring wide = toWide(text);
    RECT r = toRect(rect);
    int oldMode = SetBkMode(m_dc, TRANSPARENT);
    COLORREF oldColor = SetTextColor(m_dc, toColorRef(font.Color, GetSysColor(COLOR_WINDOWTEXT)));
    DrawTextW(m_dc, wide.c_str(), int(wide.size()), &r, flags);
    SetTextColor(m_dc, oldColor);
    SetBkMode(m_dc, oldMode);
}

void HdcCanvas::drawFocusRect(const TRect& rect)
{
    // DrawFocusRect is an XOR: it needs the default text and background colours to show.
    COLORREF oldText = SetTextColor(m_dc, RGB(0, 0, 0));
    COLORREF oldBack = SetBkColor(m_dc, RGB(255, 255, 255));
    RECT r = toRect(rect);
    DrawFocusRect(m_dc, &r);
    SetTextColor(m_dc, oldText);
    SetBkColor(m_dc, oldBack);
}

void HdcCanvas::drawSystemImage(platform::SystemImageListHandle list, int index, int x, int y, bool transparent)
{
    if (!list)
        return;
    ImageList_Draw(reinterpret_cast<HIMAGELIST>(list), index, m_dc, x, y, transparent ? ILD_TRANSPARENT : ILD_NORMAL);
}

int bevelEdgeWidth()
{
    return std::max(1, scaled(1));
}

double HdcCanvas::pixelScale()
{
    return systemDpi() / 96.0;
}

void HdcCanvas::drawBevel(TRect& rect, BevelCut cut)
{
    if (cut == BevelCut::None)
        return;
    // BDR_RAISEDINNER: highlight top-left, shadow bottom-right (COLOR_BTNHIGHLIGHT and
    // COLOR_BTNSHADOW), the pair the platform's panels use for a one-pixel bevel; drawn
    // once per device pixel of a 96-dpi pixel, so a dense screen shows it as thick.
    RECT r = toRect(rect);
    for (int i = 0, width = bevelEdgeWidth(); i < width; ++i)
        DrawEdge(m_dc, &r, cut == BevelCut::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    rect = fromRect(r);
}

void HdcCanvas::drawButtonFrame(const TRect& rect, ButtonFrame frame)
{
    RECT r = toRect(rect);
    switch (frame) {
    case ButtonFrame::Raised: DrawEdge(m_dc, &r, EDGE_RAISED, BF_RECT); break;
    case ButtonFrame::Hot: DrawEdge(m_dc, &r, BDR_RAISEDINNER, BF_RECT); break;
    case ButtonFrame::Pressed: DrawEdge(m_dc, &r, BDR_SUNKENOUTER, BF_RECT); break;
    }
}

void HdcCanvas::drawPicture(const TRect& rect, const TPicture& picture)
{
    // Only this back end makes the pictures' peers, and the system's DPI is the process's
    // for its lifetime: a bitmap made once stays right.
    auto bitmap = std::static_pointer_cast<PictureBitmap>(picture.Native());
    if (!bitmap) {
        bitmap = std::make_shared<PictureBitmap>();
        bitmap->assign(picture);
        picture.SetNative(bitmap);
    }
    bitmap->draw(m_dc, rect.Left, rect.Top, rect.Width(), rect.Height());
}

} // namespace vcl::win32

#include "vcl/win32/Picture.h"

#include "vcl/win32/Dpi.h"

#include <cstring>

namespace vcl::win32 {

PictureBitmap::~PictureBitmap()
{
    release();
}

void PictureBitmap::release()
{
    if (m_bitmap)
        DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_width = m_height = m_sourceWidth = m_sourceHeight = 0;
}

void PictureBitmap::assign(const TPicture& picture)
{
    release();
    if (picture.Empty())
        return;
    // The 2x pixels where the screen has 1.5 times the 96-dpi pixels or more.
    int dpi = systemDpi();
    // The scale is asked first: the pixels of a scale not painted are never decoded.
    bool twice = dpi * 2 >= 96 * 3 && picture.Has2x() && !picture.Pixels2x().empty();
    int sourceWidth = twice ? 2 * picture.Width() : picture.Width();
    int sourceHeight = twice ? 2 * picture.Height() : picture.Height();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = sourceWidth;
    info.bmiHeader.biHeight = -sourceHeight; // top-down rows, as TPicture holds them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_bitmap)
        return;
    m_sourceWidth = sourceWidth;
    m_sourceHeight = sourceHeight;
    m_width = scaleToDpi(picture.Width(), dpi);
    m_height = scaleToDpi(picture.Height(), dpi);
    // AlphaBlend with AC_SRC_ALPHA wants premultiplied BGRA; 0xAARRGGBB in memory is BGRA.
    auto* out = static_cast<std::uint32_t*>(bits);
    const auto& in = twice ? picture.Pixels2x() : picture.Pixels();
    for (std::size_t i = 0; i < in.size(); ++i) {
        std::uint32_t p = in[i];
        std::uint32_t a = p >> 24;
        std::uint32_t r = ((p >> 16) & 0xFF) * a / 255;
        std::uint32_t g = ((p >> 8) & 0xFF) * a / 255;
        std::uint32_t b = (p & 0xFF) * a / 255;
        out[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    GdiFlush();
}

void PictureBitmap::draw(HDC dc, int x, int y, int drawWidth, int drawHeight) const
{
    if (!m_bitmap)
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, m_bitmap);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    if (drawWidth != m_sourceWidth || drawHeight != m_sourceHeight)
        SetStretchBltMode(dc, HALFTONE);
    AlphaBlend(dc, x, y, drawWidth, drawHeight, source, 0, 0, m_sourceWidth, m_sourceHeight, blend);
    SelectObject(source, old);
    DeleteDC(source);
}

} // namespace vcl::win32

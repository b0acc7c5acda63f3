// The screen over GDI: under wine the screen's device context is the X server's root
// window, so this reads what the X display (the wrapper's Xvfb) holds, not wine's own
// copy of a window's pixels.
#include "../Screen.h"

#include "vcl/Peer.h"

#include <windows.h>

ScreenPixels readScreen(const TRect& rect)
{
    ScreenPixels out;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = rect.Width();
    info.bmiHeader.biHeight = -rect.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, rect.Width(), rect.Height(), screen, rect.Left, rect.Top, SRCCOPY);
    GdiFlush();
    out.width = rect.Width();
    out.height = rect.Height();
    auto* p = static_cast<const std::uint32_t*>(bits);
    out.rgb.assign(p, p + std::size_t(out.width) * std::size_t(out.height));
    for (auto& v : out.rgb)
        v &= 0xFFFFFFu;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return out;
}

double screenScale()
{
    return vcl::backend().pixelsPerInch() / 96.0;
}

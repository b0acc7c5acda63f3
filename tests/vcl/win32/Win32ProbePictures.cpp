// Reading pictures back: a control painted through WM_PRINT, the icons a window carries.
#include "Win32Probe.h"

// A null handle, or one GetObjectW cannot describe, gives an empty image. The bitmap must not be
// selected into a device context during the call, as GetDIBits requires; grab therefore deselects
// it first.
NativeImage bitmapPixels(HBITMAP bitmap)
{
    NativeImage image;
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info))
        return image;
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = info.bmWidth;
    // Negative for top-down rows, so the first pixel is the top left one.
    header.bmiHeader.biHeight = -info.bmHeight;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    image.width = info.bmWidth;
    image.height = info.bmHeight;
    image.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, UINT(image.height), image.pixels.data(), &header, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return image;
}

NativeImage Win32Probe::grab(TControl& control)
{
    HWND window = windowOf(control);
    RECT r;
    GetClientRect(window, &r);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context: a new memory context holds a monochrome bitmap, and one
    // compatible with that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The window paints itself into the bitmap, so other windows covering it do not matter.
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    SelectObject(dc, old);
    DeleteDC(dc);
    NativeImage image = bitmapPixels(bitmap);
    DeleteObject(bitmap);
    // GDI drawing generally leaves the alpha byte unset, so every pixel is made opaque.
    for (auto& p : image.pixels)
        p |= 0xFF000000u;
    return image;
}

double Win32Probe::deviceScale()
{
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi / 96.0;
}

NativeImage Win32Probe::windowIcon(TCustomForm& form, bool large)
{
    HWND window = windowOf(form);
    auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, large ? ICON_BIG : ICON_SMALL, 0));
    // A window without an icon of its own falls back to that of its class.
    if (!icon)
        icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, large ? GCLP_HICON : GCLP_HICONSM));
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return {};
    NativeImage image = bitmapPixels(info.hbmColor);
    // GetIconInfo makes new bitmaps that the caller must delete; the icon stays with its owner.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return image;
}

bool Win32Probe::programHasIconResource()
{
    HINSTANCE module = GetModuleHandleW(nullptr);
    // Looks in the running executable for the resource with id 1 and type 14.
    return FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));
}

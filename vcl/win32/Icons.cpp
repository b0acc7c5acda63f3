/*
 * Builds an HICON from the pictures of a TIcon and loads the executable's icon resource at a
 * requested size. makeIcon takes the picture bestSize picks and copies it unscaled into a bitmap
 * for CreateIconIndirect. resourceIcon returns a shared handle instead, which its caller must not
 * destroy.
 */
#include "vcl/win32/Icons.h"

#include <vector>

namespace vcl::win32 {

namespace {

// Compares widths only. With widths 16, 32 and 48, asking for 20 gives 32, and asking for 64 gives
// 48. Equal widths keep the earlier one, and no sizes give null.
const TPicture* bestSize(const TIcon& icon, int pixels)
{
    const TPicture* best = nullptr;
    for (const TPicture& size : icon.Sizes()) {
        if (!best)
            best = &size;
        bool fits = size.Width() >= pixels;
        bool bestFits = best->Width() >= pixels;
        if ((fits && (!bestFits || size.Width() < best->Width()))
            || (!fits && !bestFits && size.Width() > best->Width()))
            best = &size;
    }
    return best;
}

} // namespace

HICON makeIcon(const TIcon& icon, int pixels)
{
    const TPicture* picture = bestSize(icon, pixels);
    if (!picture || picture->Empty())
        return nullptr;
    int w = picture->Width(), h = picture->Height();
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = w;
    // Negative height means top-down rows.
    header.bV5Height = -h;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!color)
        return nullptr;
    // An icon's 32-bit colour bitmap carries straight alpha, as TPicture does.
    std::copy(picture->Pixels().begin(), picture->Pixels().end(), static_cast<std::uint32_t*>(bits));
    // Monochrome rows are padded to 16 bits: a width of 17 takes 4 bytes.
    std::vector<BYTE> zeros(std::size_t((w + 15) / 16 * 2) * std::size_t(h), 0);
    HBITMAP mask = CreateBitmap(w, h, 1, 1, zeros.data());
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON result = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so ours go even when it fails.
    DeleteObject(mask);
    DeleteObject(color);
    return result;
}

HICON resourceIcon(int pixels)
{
    HINSTANCE module = GetModuleHandleW(nullptr);
    const wchar_t* name = MAKEINTRESOURCEW(1);
    if (!FindResourceW(module, name, MAKEINTRESOURCEW(14))) // RT_GROUP_ICON
        return nullptr;
    return static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, pixels, pixels, LR_SHARED));
}

} // namespace vcl::win32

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

void clickOnScreen(int x, int y)
{
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in[3]{};
    for (auto& i : in) {
        i.type = INPUT_MOUSE;
        i.mi.dx = LONG((x * 65535 + w / 2) / (w - 1));
        i.mi.dy = LONG((y * 65535 + h / 2) / (h - 1));
    }
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, in, sizeof(INPUT));
}

void askWindowToClose(std::uintptr_t formHandle)
{
    // What wine makes of the manager's WM_DELETE_WINDOW: a posted close command.
    PostMessageW(reinterpret_cast<HWND>(formHandle), WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool answersTheWindowSystemWhileBusy(std::uintptr_t formHandle, const std::function<void()>& step)
{
    // Past the system's five seconds (wine keeps them as Windows does, from the last look
    // at the queue).
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 6000) {
        Sleep(20); // the work
        step();
    }
    return !IsHungAppWindow(reinterpret_cast<HWND>(formHandle));
}

double screenScale()
{
    return vcl::backend().pixelsPerInch() / 96.0;
}

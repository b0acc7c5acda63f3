#include "vcl/win32/Dpi.h"

namespace vcl::win32 {

namespace {

// Loaded at run time: Windows before 10 (1607) and older wine lack these, and our
// _WIN32_WINNT does not declare them.
using GetDpiForSystemFn = UINT(WINAPI*)();
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using SetProcessDpiAwarenessContextFn = BOOL(WINAPI*)(HANDLE);
using SetProcessDpiAwareFn = BOOL(WINAPI*)();

template <typename Fn>
Fn user32Function(const char* name)
{
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

int screenDpi()
{
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : USER_DEFAULT_SCREEN_DPI;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

} // namespace

void initDpiAwareness()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // System-aware (-2) rather than per-monitor: forms are laid out once, at creation, by
    // the system DPI, as the platform's own forms are. The manifest says the same; this
    // call covers an executable run without it (the test programs).
    if (auto setContext = user32Function<SetProcessDpiAwarenessContextFn>("SetProcessDpiAwarenessContext")) {
        if (setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-2))))
            return;
    }
    if (auto setAware = user32Function<SetProcessDpiAwareFn>("SetProcessDPIAware"))
        setAware();
}

int systemDpi()
{
    static int dpi = 0;
    if (dpi == 0) {
        auto getDpi = user32Function<GetDpiForSystemFn>("GetDpiForSystem");
        dpi = getDpi ? int(getDpi()) : screenDpi();
        if (dpi <= 0)
            dpi = USER_DEFAULT_SCREEN_DPI;
    }
    return dpi;
}

int windowDpi(HWND window)
{
    static auto getDpi = user32Function<GetDpiForWindowFn>("GetDpiForWindow");
    int dpi = (getDpi && window) ? int(getDpi(window)) : 0;
    return dpi > 0 ? dpi : systemDpi();
}

int scaleToDpi(int value96, int dpi)
{
    return MulDiv(value96, dpi, USER_DEFAULT_SCREEN_DPI);
}

int unscaleFromDpi(int value, int dpi)
{
    return MulDiv(value, USER_DEFAULT_SCREEN_DPI, dpi);
}

} // namespace vcl::win32

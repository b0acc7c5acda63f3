#pragma once
// DPI: geometry is given at 96 dpi and scaled by the system's DPI, as the platform's forms
// scale. The process declares itself DPI-aware (manifest and, where the system has it,
// SetProcessDpiAwarenessContext), so the system does not stretch our bitmaps instead.
#include <windows.h>

namespace vcl::win32 {

void initDpiAwareness();    // once, before the first window
int systemDpi();            // GetDpiForSystem where present, else the screen's LOGPIXELSY
int windowDpi(HWND window); // GetDpiForWindow where present, else systemDpi()
int scaleToDpi(int value96, int dpi);
int unscaleFromDpi(int value, int dpi);
inline int scaled(int value96)
{
    return scaleToDpi(value96, systemDpi());
}
inline int unscaled(int value)
{
    return unscaleFromDpi(value, systemDpi());
}

} // namespace vcl::win32

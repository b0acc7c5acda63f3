#pragma once
// The display the window system shows, read back from it (the X server itself), never
// from our own widgets: what a person would see.
#include "vcl/Types.h"

#include <cstdint>
#include <functional>
#include <vector>

struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb; // 0x00RRGGBB, rows top to bottom
    int count(bool (*match)(std::uint32_t rgb)) const;
};

// A rectangle of the screen, in device pixels.
ScreenPixels readScreen(const TRect& rect);
// Device pixels per 96-dpi pixel of the display the test runs on.
double screenScale();
// The user's own input, through the window system: a left click at a point of the
// screen (device pixels), and the window manager's close request to a form's window.
// Neither waits for the program to handle it.
void clickOnScreen(int x, int y);
void askWindowToClose(std::uintptr_t formHandle);
// The window system's check that the program behind a form's window is alive, made across
// busy work that calls `step` between its pieces; true when the program passed it. Win32
// takes a window for hung when its thread has not looked at its queue for five seconds
// (IsHungAppWindow; Windows then ghosts it as "Not Responding"); on X a window manager
// pings the window (_NET_WM_PING) and waits for the answer.
bool answersTheWindowSystemWhileBusy(std::uintptr_t formHandle, const std::function<void()>& step);

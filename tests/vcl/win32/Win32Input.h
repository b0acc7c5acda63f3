#pragma once
// Native input for the Win32 probe: keys and mouse through SendInput (into the foreground
// window, as the user's own input goes), and waiting until the program has handled it.
#include <windows.h>

#include <initializer_list>

namespace probe {

// Handles messages until the thread's queue has stayed empty for a moment: SendInput
// reaches the queue through the window server, not at once.
void settle(int quietMs = 60);
void makeForeground(HWND window);
// With `wait`, handles messages until the key is through; without, leaves that to the
// loop that runs (a modal box's own).
void sendKey(WORD vk, bool shift = false, bool alt = false, bool wait = true);
void clickAt(POINT screen); // move, press and release the left button
void doubleClickAt(POINT screen);
// Presses the left button at the first point, moves through the others and lets go at the
// last, in one go (a scroll bar tracks a drag in a loop of its own, inside the press).
void dragAlong(std::initializer_list<POINT> screen);

} // namespace probe

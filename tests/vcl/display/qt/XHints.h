#pragma once
// What a window manager reads of a window on the X server (Xlib apart: its names clash
// with the class library's).
#include <cstdint>
#include <string>
#include <vector>

struct XHints {
    std::uint64_t transientFor = 0; // WM_TRANSIENT_FOR, 0 for none
    std::vector<std::string> types; // _NET_WM_WINDOW_TYPE, most wanted first
};

XHints readXHints(std::uint64_t window);

#pragma once
// Hints: one tooltip window for the whole program, each control a tool of it
// (TTF_SUBCLASS: the tooltip watches the control's mouse messages itself).
#include <windows.h>

#include <string>

namespace vcl::win32 {

void setToolTip(HWND control, const std::wstring& text, bool show);

} // namespace vcl::win32

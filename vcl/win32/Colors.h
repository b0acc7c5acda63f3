#pragma once
// TColor to GDI: plain colours are COLORREFs already; system colours carry the
// GetSysColor index (our clBtnFace is COLOR_BTNFACE, and so on) and are resolved at
// drawing time, so a theme change is followed.
#include "vcl/Types.h"

#include <windows.h>

namespace vcl::win32 {

COLORREF toColorRef(TColor color, COLORREF fallback = GetSysColor(COLOR_WINDOW));
// A brush for the colour, kept until exit (system colours use the system's own brushes,
// which must never be deleted).
HBRUSH sharedBrush(TColor color, TColor fallback = clBtnFace);

} // namespace vcl::win32

#pragma once
// What the native widgets draw, read back for the contract tests: the width of a caption
// in the widget's own font, the room the widget gives it, and the pixels on the screen.
// Measured in the surface's own pixels (96-dpi pixels times the display's scale), so that
// a high-DPI run compares what it draws, not a rounded value. One implementation per back
// end: qt/QtLook.cpp and win32/Win32Look.cpp.
#include "vcl/Vcl.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace look {

// Where a behaviour is each system's own, the table of it has a column per back end.
enum class Toolkit { Win32, Qt };
Toolkit toolkit();

// The text the control's tooltip shows when the mouse rests on it, or nothing when the
// control has no tooltip.
std::optional<std::string> hint(TControl& control);

// Surface pixels per 96-dpi pixel.
double surfaceScale();

// The caption as the widget shows it ("&" prefixes taken out where the widget uses them),
// measured in the widget's font.
int captionWidth(TControl& control);
// The width the widget leaves its caption: a label's width, a check box's less its box and
// the gap after it, a button's less its frame, a group box's less the frame's indents.
int captionRoom(TControl& control);

// A drop-down combo's closed field, and its list as it lies while dropped down, on the
// screen.
TRect comboField(TCustomComboBox& combo);
TRect comboList(TCustomComboBox& combo);

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb; // 0xRRGGBB, rows top to bottom
    std::uint32_t at(int x, int y) const { return rgb[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The control as it is on the screen now, painted first.
Pixels grab(TControl& control);

} // namespace look

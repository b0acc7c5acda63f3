#pragma once
// The platform's 3-D frames: a raised cut is light at the top left and dark at the bottom
// right, a lowered one the other way round; one pixel wide each.
#include "vcl/Peer.h"

#include <windows.h>

namespace vcl::win32 {

// Draws the cut on the edge of `rect` and moves `rect` inside it (nothing for None).
void drawBevel(HDC dc, RECT& rect, BevelCut cut);

} // namespace vcl::win32

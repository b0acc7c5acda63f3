#pragma once
// Fonts by name and pixel height. A face the system lacks is replaced by its nearest
// stand-in at the same height: "MS Sans Serif" by a sans-serif face, "Courier New" (and
// other fixed-pitch names) by a fixed-pitch face. Fonts are made once and kept until exit,
// so that a window may hold one without owning it.
#include <windows.h>

#include <string>

namespace vcl::win32 {

// `height` as the class library gives it: negative = character height in pixels at 96 dpi,
// positive = cell height; scaled to `dpi` here.
HFONT sharedFont(const std::string& name, int height, bool bold, int dpi);
// The face that sharedFont uses for `name` at `lfHeight` (device pixels, LOGFONT's sign)
// on this system.
std::wstring resolveFaceName(const std::wstring& name, int lfHeight);
bool faceExists(const std::wstring& face);
// The character height (tmHeight) of `font` selected into a screen device context.
int fontTextHeight(HFONT font);

} // namespace vcl::win32

#pragma once
// Back-end header: window icons made from the sizes of a TIcon.
#include "vcl/Graphics.h"

#include <QIcon>

namespace vcl::qt {

// Each size is decoded when first asked for; setting the icon decodes none.
QIcon toQIcon(const TIcon& icon);
// Only the sizes up to `largest` pixels a side (all of them when none is that small).
QIcon toQIcon(const TIcon& icon, int largest);

// Window icons come in two steps. Until a window has first been shown and painted it
// holds only the sizes a title bar or a task bar usually shows (up to FirstIconSizes
// pixels); then all of them. Qt's X platform decodes every size when it makes a window,
// and the large ones, which a window switcher's large view or a task bar at a scale of
// two asks for, took about a tenth of the start-up.
constexpr int FirstIconSizes = 64;
enum class IconStep { First, All };

// The application's icon, which Qt gives every window that has none of its own (also to
// each native window as it is made): its first step until completeApplicationIcon().
void setApplicationIcon(const TIcon& icon);
void completeApplicationIcon();
QIcon applicationIcon(IconStep step);

} // namespace vcl::qt

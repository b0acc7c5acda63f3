#pragma once
// The program's pictures, by name (banner, drive, report, wait, logo, icon).
#include "vcl/Graphics.h"

#include <string_view>

namespace app {

// Loads the named picture, with its double-size version for high-DPI screens.
void loadArtwork(TPicture& picture, std::string_view name);

// The program's icon in every size it is drawn in, for the windows' title bars.
void loadProgramIcon(TIcon& icon);

} // namespace app

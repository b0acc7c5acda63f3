#pragma once
// Window icons made from the sizes of a TIcon, and the executable's own icon resource.
#include "vcl/Graphics.h"

#include <windows.h>

namespace vcl::win32 {

// The size of `icon` closest to `pixels` (the smallest not below it, else the largest)
// as an HICON of its own size, or null for an empty icon. The caller destroys it.
HICON makeIcon(const TIcon& icon, int pixels);
// The executable's main icon (resource 1), or null when it has none.
HICON resourceIcon(int pixels);

} // namespace vcl::win32

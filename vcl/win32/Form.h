#pragma once
// The form peer's window styles, which Backend::frameSize measures too.
#include "vcl/Peer.h"

#include <windows.h>

namespace vcl::win32 {

struct FormStyles {
    DWORD style;
    DWORD exStyle;
};
FormStyles formStyles(FormBorder border, unsigned borderIcons);

} // namespace vcl::win32

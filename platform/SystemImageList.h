#pragma once
#include <cstdint>

namespace platform {

// The system's shared icon list, as the shell hands it out. On Windows it is the shell's
// HIMAGELIST, which nobody but the system may destroy. On Linux it names one of the icon
// theme's lists (small or large drive icons, platform/posix/DriveIcons.h), which the Qt
// back end draws (vcl/qt/SystemIcons.h). Zero means no list.
using SystemImageListHandle = std::uintptr_t;

} // namespace platform

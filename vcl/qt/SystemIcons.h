#pragma once
// Back-end header: the Linux flavour's system image lists (platform/posix/DriveIcons.h),
// drawn with the icon theme's drive icons.
#include "platform/posix/DriveIcons.h"

#include <QIcon>

namespace vcl::qt {

// The icon at a system icon index, and the square size the list was made for. An unknown
// handle or index gives a null icon and a size of 0.
QIcon systemIcon(platform::SystemImageListHandle list, int index);
int systemIconSize(platform::SystemImageListHandle list);
int systemIconCount(platform::SystemImageListHandle list);

// The desktop's small or normal icon size: the style's metric once a QApplication runs,
// 16 and 32 before. The back end hands it to platform/ as its DesktopIconSizeSource.
int desktopIconSize(platform::ShellIconSize size);

} // namespace vcl::qt

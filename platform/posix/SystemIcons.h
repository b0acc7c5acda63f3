#pragma once
// Back-end header: only the Qt back end of the class library includes it.
#include "platform/SystemImageList.h"

#include <QIcon>

namespace platform::posix {

// The icons of a system image list handle (see SystemImageList.h): the icon at a system
// icon index, and the square size the list was made for. An unknown handle or index gives
// a null icon and a size of 0.
QIcon systemIcon(SystemImageListHandle list, int index);
int systemIconSize(SystemImageListHandle list);
int systemIconCount(SystemImageListHandle list);

} // namespace platform::posix

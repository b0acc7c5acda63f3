#pragma once
// Back-end header: our own drive icons, for an icon theme that has none of its own.
#include "platform/posix/DriveIcons.h"

#include <QIcon>

namespace platform::posix {

// Drawn at the usual icon sizes; null before a QGuiApplication exists.
QIcon fallbackDriveIcon(DriveIcon kind);

} // namespace platform::posix

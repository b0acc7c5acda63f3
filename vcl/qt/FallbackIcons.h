#pragma once
// Back-end header: our own drive icons, for an icon theme that has none of its own.
#include "platform/posix/DriveIcons.h"

#include <QIcon>

namespace vcl::qt {

// Drawn at the usual icon sizes; null before a QGuiApplication exists.
QIcon fallbackDriveIcon(platform::posix::DriveIcon kind);

} // namespace vcl::qt

#pragma once
// The Linux stand-in for the shell's system image list: two lists (small and large) of
// the icons of the five kinds of drive, in the icon theme's look.
#include "platform/DriveServices.h"

namespace platform::posix {

constexpr SystemImageListHandle kSmallDriveIcons = 1;
constexpr SystemImageListHandle kLargeDriveIcons = 2;

enum DriveIcon { iconFixed, iconRemovable, iconOptical, iconRemote, iconRamDisk, driveIconCount };

DriveIcon driveIconOf(DriveType type);

// The desktop's small and normal icon sizes (Qt's style metrics once a QApplication
// runs; 16 and 32 before).
int desktopSmallIconSize();
int desktopLargeIconSize();

} // namespace platform::posix

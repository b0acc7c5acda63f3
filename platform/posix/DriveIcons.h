#pragma once
// The Linux flavour's answer to the shell's system image list: two lists (small and large)
// of the icons of the five kinds of drive. Here they are only numbers; the Qt back end of
// the class library draws them (vcl/qt/SystemIcons.h).
#include "platform/DriveServices.h"

namespace platform::posix {

constexpr SystemImageListHandle kSmallDriveIcons = 1;
constexpr SystemImageListHandle kLargeDriveIcons = 2;

enum DriveIcon { iconFixed, iconRemovable, iconOptical, iconRemote, iconRamDisk, driveIconCount };

DriveIcon driveIconOf(DriveType type);

// The desktop's small and normal icon sizes are the GUI toolkit's to know (its style's
// metrics), and the toolkit sits above platform/: the Qt back end names the function to
// ask once its application runs. Until then, and with none named, 16 and 32.
using DesktopIconSizeSource = int (*)(ShellIconSize size);
void setDesktopIconSizeSource(DesktopIconSizeSource source);
int desktopIconSize(ShellIconSize size);

} // namespace platform::posix

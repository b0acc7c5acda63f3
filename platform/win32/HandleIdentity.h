#pragma once
// The drive identity of an open folder, for the check of a sweep's root.
#include "platform/DriveIdentity.h"

#include <string>

#include <windows.h>

namespace platform::win32 {

// The identity of the folder open as `handle` at `path`: its file index from the handle,
// the volume its path is on (its GUID path, where it has one) and that volume's serial.
// Unknown when the handle tells nothing.
DriveIdentity identityOf(HANDLE handle, const std::string& path);

} // namespace platform::win32

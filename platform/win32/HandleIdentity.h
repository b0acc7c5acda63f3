#pragma once
// The drive identity of an open folder, for the check of a sweep's root.
#include "platform/DriveIdentity.h"

#include <windows.h>

namespace platform::win32 {

// The volume the folder open as `handle` is on, in the volume's own terms, its serial, and
// the folder's file index. Unknown when the system tells none of them.
DriveIdentity identityOf(HANDLE handle);

} // namespace platform::win32

#pragma once
// The hidden window that stands for the application: it answers the session's query and
// carries the application's title and icon.
#include "vcl/Graphics.h"

#include <windows.h>

#include <functional>

namespace vcl::win32 {

// The application's icon as last set (the forms without one of their own show it).
const TIcon& applicationIcon();
void setApplicationIconSizes(const TIcon& icon);

// The system asks before a log-off or shut-down (WM_QUERYENDSESSION).
void setSessionEndHandler(std::function<bool()> query);
// The session ends (WM_ENDSESSION with TRUE): `ended(true)`; when it answers true, the
// process ends here.
void setSessionEndedHandler(std::function<bool(bool now)> ended);
HWND applicationWindow();

} // namespace vcl::win32

#pragma once
// The warning message box with "&Yes" and "&No". Not MessageBoxW: without a Cancel button
// Windows ignores Escape there, while wine closes it with IDCANCEL. This dialog of our own
// behaves the same on both: Enter answers the default button (Yes, or No when asked),
// Escape and the close box answer No.
#include <windows.h>

#include <string>

namespace vcl::win32 {

// Modal over `owner` (disabled meanwhile by the dialog manager); true when the answer is Yes.
bool askWarningYesNo(HWND owner, const std::wstring& caption, const std::wstring& text, bool defaultNo = false);

} // namespace vcl::win32

#pragma once
// UTF-8 <-> UTF-16 at the Win32 boundary: our interfaces carry UTF-8, the ...W functions
// take UTF-16.
#include <string>

namespace vcl::win32 {

std::wstring toWide(const std::string& utf8);
std::string toUtf8(const std::wstring& wide);
std::string toUtf8(const wchar_t* wide, int length);

} // namespace vcl::win32

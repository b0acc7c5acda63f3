#pragma once
// UTF-8 <-> UTF-16 at the Win32 boundary, for all our Win32 code: our interfaces carry
// UTF-8, the ...W functions take UTF-16. Lengths are exact: embedded zeros are kept (a
// registry value's stored length is part of what it is).
#include <string>
#include <string_view>

namespace platform::win32 {

std::wstring toWide(std::string_view utf8);
// Into `out`, reusing its storage: for comparisons run millions of times.
void assignWide(std::wstring& out, std::string_view utf8);
std::string toUtf8(std::wstring_view wide);
void appendUtf8(std::string& out, std::wstring_view wide);

} // namespace platform::win32

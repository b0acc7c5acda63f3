#include "vcl/win32/Wide.h"

#include <windows.h>

namespace vcl::win32 {

// Invalid UTF-8 becomes U+FFFD rather than failing: a name that cannot be shown exactly is
// still shown (MultiByteToWideChar without MB_ERR_INVALID_CHARS does that replacement).
std::wstring toWide(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

std::string toUtf8(const wchar_t* wide, int length)
{
    if (!wide || length <= 0)
        return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, length, out.data(), n, nullptr, nullptr);
    return out;
}

std::string toUtf8(const std::wstring& wide)
{
    return toUtf8(wide.data(), int(wide.size()));
}

} // namespace vcl::win32

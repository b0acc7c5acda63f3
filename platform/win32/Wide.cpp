#include "platform/win32/Wide.h"

#include <windows.h>

namespace platform::win32 {

// Invalid UTF-8 becomes U+FFFD rather than failing: a name that cannot be shown exactly is
// still shown (MultiByteToWideChar without MB_ERR_INVALID_CHARS does that replacement).
void assignWide(std::wstring& out, std::string_view utf8)
{
    int n = utf8.empty() ? 0 : MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    out.resize(size_t(n));
    if (n)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
}

std::wstring toWide(std::string_view utf8)
{
    std::wstring out;
    assignWide(out, utf8);
    return out;
}

void appendUtf8(std::string& out, std::wstring_view wide)
{
    if (wide.empty())
        return;
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    size_t at = out.size();
    out.resize(at + size_t(n));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), out.data() + at, n, nullptr, nullptr);
}

std::string toUtf8(std::wstring_view wide)
{
    std::string out;
    appendUtf8(out, wide);
    return out;
}

} // namespace platform::win32

#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

namespace platform::win32 {

// Removes the file `name` of the open directory `directory`, whose own name (as
// nt::objectName gives it, ending with a backslash) is `directoryName`. Attributes are
// reset to archive first and put back when the file stays. Gives the size of what went,
// or nothing. `unixDirectory`: the directory's path as nt::unixPathOf gives it (under
// wine), or empty. `posix` as for nt::markForDeletion, kept by the caller from one file
// to the next. `underWay` is called while the deletion is pending (a test's moment).
std::optional<std::uint64_t> removeEntry(HANDLE directory, std::wstring_view name, const std::wstring& directoryName,
                                         const std::wstring& unixDirectory, bool& posix,
                                         const std::function<void()>& underWay);

} // namespace platform::win32

/*
 * Brings about the same failures on Windows and wine by other means: a hook that refuses entry to
 * one directory, and an open handle that denies others delete access. Both last as long as their
 * object. A move by another program is a direct call on Windows; under wine the names are turned
 * into Unix ones and the system's mv is started, so the move happens outside wine.
 */
#include "Faults.h"
#include "TempTree.h"

#include <windows.h>

#include "platform/DirectoryWalk.h"
#include "platform/Testing.h"
#include "platform/win32/Wide.h"

namespace {
std::wstring extendedWide(const std::string& path)
{
    // Lifts the MAX_PATH limit but also turns off path clean-up, so the path must be full and use
    // backslashes.
    return L"\\\\?\\" + platform::win32::toWide(path);
}
} // namespace

UnreadableDirectory::UnreadableDirectory(TempTree& tree, std::string_view relative)
    : m_path(tree.path(relative))
{
    if (m_path.back() != '\\')
        m_path += '\\';
    // Copied into the hook, which then needs nothing of this object. The comparison is of whole
    // strings, hence the closing backslash added above; directories below have longer paths and do
    // not match.
    std::string refused = m_path;
    platform::testing::setBeforeEnterHook([refused](const std::string& directory) { return directory != refused; });
}

UnreadableDirectory::~UnreadableDirectory()
{
    // Sets an empty hook and brings back no earlier one, so two of these objects must not overlap.
    platform::testing::setBeforeEnterHook({});
}

UnremovableFile::UnremovableFile(TempTree& tree, std::string_view relative)
    : m_path(tree.path(relative))
{
    // Every other opener must share delete access with us, and none does.
    HANDLE file = CreateFileW(extendedWide(m_path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        m_reason = "cannot hold the file open: error " + std::to_string(GetLastError());
    else
        m_handle = reinterpret_cast<std::intptr_t>(file);
}

UnremovableFile::~UnremovableFile()
{
    // -1 is INVALID_HANDLE_VALUE as a number and stands for no file held.
    if (m_handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

// The limit is ignored here, so a test using it runs with the usual number of handles.
DescriptorLimit::DescriptorLimit(unsigned long) {}
DescriptorLimit::~DescriptorLimit() {}

namespace {

bool underWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Wine's names of a file on both sides, as kernel32 converts them; empty when unknown.
std::string unixName(const std::string& path)
{
    using ToUnix = char*(__cdecl*)(const wchar_t*);
    auto toUnix = reinterpret_cast<ToUnix>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    // Drops the four characters of the prefix again: \\?\C:\t\f becomes C:\t\f.
    std::wstring wide = extendedWide(path).substr(4);
    char* name = toUnix ? toUnix(wide.c_str()) : nullptr;
    if (!name)
        return {};
    std::string result = name;
    // Wine allocates the name on the process heap, so it is freed there, once copied.
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

std::wstring dosName(const char* unixPath)
{
    using ToDos = wchar_t*(__cdecl*)(const char*);
    auto toDos = reinterpret_cast<ToDos>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name"));
    wchar_t* name = toDos ? toDos(unixPath) : nullptr;
    if (!name)
        return {};
    std::wstring result = name;
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

bool exists(const std::string& path)
{
    return GetFileAttributesW(extendedWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

bool moveAsAnotherProgram(const std::string& from, const std::string& to)
{
    // Flags 0 mean that an existing target is not replaced and nothing is copied across volumes.
    if (!underWine())
        return MoveFileExW(extendedWide(from).c_str(), extendedWide(to).c_str(), 0);
    std::string unixFrom = unixName(from), unixTo = unixName(to);
    std::wstring mover = dosName("/bin/mv");
    if (unixFrom.empty() || unixTo.empty() || mover.empty())
        return false;
    std::wstring command = L"mv \"" + std::wstring(unixFrom.begin(), unixFrom.end()) + L"\" \""
                           + std::wstring(unixTo.begin(), unixTo.end()) + L"\""; // the temporary paths are ASCII
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write to the command line, so it gets the string's own buffer, not a
    // constant.
    if (!CreateProcessW(mover.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Success is judged by the effect, not by the process: the old name gone and the new one
    // there. 2000 rounds of 5 ms give it about ten seconds.
    for (int waited = 0; waited < 10000; waited += 5) {
        if (!exists(from) && exists(to))
            return true;
        Sleep(5);
    }
    return false;
}

#include "TempTree.h"
#include "TempRegistry.h"

#include <stdexcept>
#include <vector>

#include <windows.h>

#include "platform/win32/Wide.h"

using platform::win32::toUtf8;
using platform::win32::toWide;

namespace {

// \\?\ form: past MAX_PATH, names taken as they are.
std::wstring extended(const std::string& path)
{
    return L"\\\\?\\" + toWide(path);
}

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what + ": error " + std::to_string(GetLastError()));
}

// Removes a directory's contents; reparse points (links, junctions) are removed as
// themselves and never entered.
void removeTree(const std::wstring& directory)
{
    std::vector<std::wstring> pending{directory};
    std::vector<std::wstring> emptied;
    while (!pending.empty()) {
        std::wstring dir = pending.back();
        pending.pop_back();
        emptied.push_back(dir);
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &data);
        if (find == INVALID_HANDLE_VALUE)
            continue;
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring full = dir + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                // A link: removed as itself, its target not even touched.
                if (!DeleteFileW(full.c_str()))
                    RemoveDirectoryW(full.c_str());
                continue;
            }
            SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                pending.push_back(full);
            else if (!DeleteFileW(full.c_str()))
                RemoveDirectoryW(full.c_str());
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    for (auto it = emptied.rbegin(); it != emptied.rend(); ++it)
        RemoveDirectoryW(it->c_str());
}

// Wine's own kernel32 turns a DOS path into the Unix one; absent on Windows.
std::string unixPathOf(const std::wstring& path)
{
    using UnixName = char* (*)(const wchar_t*);
    // A cdecl export, found only under wine.
    auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName)
        return {};
    char* name = unixName(path.c_str());
    std::string result = name ? name : "";
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// Wine starts a Unix program when asked to start one; its process handle, though, is
// signalled at once, so the caller waits for the program's effect itself.
bool runUnix(const wchar_t* program, std::wstring commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

template <typename Done>
bool waitFor(Done done)
{
    for (int i = 0; i < 200; ++i) {
        if (done())
            return true;
        Sleep(10);
    }
    return done();
}

// Wine's CreateSymbolicLinkW makes nothing; there the system's own ln makes the link,
// between the Unix names.
bool wineSymlink(const std::wstring& target, const std::wstring& link)
{
    bool absolute = target.size() > 2 && target[1] == L':';
    std::string unixTarget;
    if (absolute) {
        unixTarget = unixPathOf(target);
    } else {
        unixTarget = toUtf8(target);
        for (char& c : unixTarget)
            if (c == '\\')
                c = '/';
    }
    std::size_t slash = link.find_last_of(L'\\');
    std::string unixDir = unixPathOf(link.substr(0, slash));
    if (unixTarget.empty() || unixDir.empty())
        return false;
    std::string unixLink = unixDir + "/" + toUtf8(link.substr(slash + 1));
    return runUnix(L"Z:\\bin\\ln", L"/bin/ln -s -- \"" + toWide(unixTarget) + L"\" \"" + toWide(unixLink) + L"\"");
}

// Under wine a Unix link to a directory can be neither deleted nor removed as a
// directory, and a dangling one is not even listed: what is left goes by rm, which
// removes links and never follows them.
void removeLeftovers(const std::string& root)
{
    std::wstring wideRoot = toWide(root.substr(0, root.size() - 1));
    if (GetFileAttributesW((L"\\\\?\\" + wideRoot).c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    std::string unixRoot = unixPathOf(wideRoot);
    if (unixRoot.find("brushwick-test-") == std::string::npos)
        return;
    if (runUnix(L"Z:\\bin\\rm", L"/bin/rm -rf -- \"" + toWide(unixRoot) + L"\""))
        waitFor([&] { return GetFileAttributesW((L"\\\\?\\" + wideRoot).c_str()) == INVALID_FILE_ATTRIBUTES; });
}

} // namespace

TempTree::TempTree()
{
    wchar_t temp[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    if (n == 0)
        fail("GetTempPathW");
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring name = std::wstring(temp, n) + L"brushwick-test-" + std::to_wstring(GetCurrentProcessId()) + L"-"
                            + std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(serial++);
        if (CreateDirectoryW((L"\\\\?\\" + name).c_str(), nullptr)) {
            m_root = toUtf8(name) + "\\";
            tempregistry::add(m_root);
            return;
        }
    }
    fail("CreateDirectoryW in the temporary folder");
}

TempTree::~TempTree()
{
    tempregistry::remove(m_root);
    removeTree(extended(m_root.substr(0, m_root.size() - 1)));
    removeLeftovers(m_root);
}

std::string TempTree::path(std::string_view relative) const
{
    std::string result = m_root + std::string(relative);
    for (char& c : result)
        if (c == '/')
            c = '\\';
    return result;
}

void TempTree::makeDir(std::string_view relative)
{
    if (!CreateDirectoryW(extended(path(relative)).c_str(), nullptr))
        fail("CreateDirectoryW " + path(relative));
}

void TempTree::makeFile(std::string_view relative, std::uint64_t size)
{
    HANDLE file = CreateFileW(extended(path(relative)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        fail("CreateFileW " + path(relative));
    if (size) {
        LARGE_INTEGER end;
        end.QuadPart = static_cast<LONGLONG>(size);
        if (!SetFilePointerEx(file, end, nullptr, FILE_BEGIN) || !SetEndOfFile(file))
            fail("size " + path(relative));
    }
    CloseHandle(file);
}

bool TempTree::makeSymlink(const std::string& target, std::string_view relative)
{
    std::wstring link = toWide(path(relative));
    std::wstring wideTarget = toWide(target);
    for (wchar_t& c : wideTarget)
        if (c == L'/')
            c = L'\\';
    if (CreateSymbolicLinkW(link.c_str(), wideTarget.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)
        && exists(relative))
        return true;
    return wineSymlink(wideTarget, link) && waitFor([&] { return exists(relative); });
}

bool TempTree::makeHardLink(const std::string& existingPath, std::string_view relative)
{
    return CreateHardLinkW(extended(path(relative)).c_str(), extended(existingPath).c_str(), nullptr);
}

void TempTree::rename(std::string_view from, std::string_view to)
{
    if (!MoveFileW(extended(path(from)).c_str(), extended(path(to)).c_str()))
        fail("MoveFileW " + path(from));
}

bool TempTree::exists(std::string_view relative) const
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(extended(path(relative)).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return true;
}

std::uint64_t TempTree::fileSize(std::string_view relative) const
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(extended(path(relative)).c_str(), GetFileExInfoStandard, &data))
        fail("GetFileAttributesExW " + path(relative));
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void TempTree::makeChain(std::string_view relative, int depth, const std::string& directory,
                         const std::vector<std::string>& files)
{
    std::string at(relative);
    for (int level = 0; level < depth; ++level) {
        at += (at.empty() || at.back() == '/' ? "" : "/") + directory;
        makeDir(at);
        for (const std::string& file : files)
            makeFile(at + "/" + file);
    }
}

TempTree::ChainCount TempTree::countChain(std::string_view relative, int depth, const std::string& directory,
                                          const std::vector<std::string>& files) const
{
    ChainCount count;
    std::string at(relative);
    for (int level = 0; level < depth; ++level) {
        at += (at.empty() || at.back() == '/' ? "" : "/") + directory;
        if (!exists(at))
            break;
        ++count.directories;
        for (const std::string& file : files)
            count.files += exists(at + "/" + file);
    }
    return count;
}

bool linksRemovableAsLinks()
{
    return !GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
}

int deepChainDepth()
{
    // Wine's server resolves the whole Unix path of every file it opens, also of one
    // opened relative to its directory: each level costs more than the one above, and
    // past PATH_MAX (4096 bytes) a file opens but can no longer be deleted.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") ? 300 : 5000;
}

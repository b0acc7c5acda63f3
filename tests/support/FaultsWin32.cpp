/*
 * Makes the faults by Windows means: a walk hook that refuses one directory, and an open handle
 * that does not share delete access. Each constructor brings its fault about and the destructor
 * ends it, so the fault lasts as long as the object.
 */
#include "Faults.h"
#include "TempTree.h"

#include <windows.h>

#include "platform/DirectoryWalk.h"
#include "platform/Testing.h"

namespace {
// The prefix lifts the MAX_PATH limit but also turns off path clean-up, so the path must be
// absolute and use backslashes. UTF-16 never needs more units than UTF-8 has bytes, so the buffer
// is large enough and is then cut to fit.
std::wstring extendedWide(const std::string& path)
{
    std::wstring wide(path.size(), L'\0');
    int n = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(),
                                static_cast<int>(wide.size()));
    wide.resize(n);
    return L"\\\\?\\" + wide;
}
} // namespace

UnreadableDirectory::UnreadableDirectory(TempTree& tree, std::string_view relative)
    : m_path(tree.path(relative))
{
    // The hook compares text, so only a directory given with this closing backslash is refused.
    if (m_path.back() != '\\')
        m_path += '\\';
    std::string refused = m_path;
    platform::testing::setBeforeEnterHook([refused](const std::string& directory) { return directory != refused; });
}

UnreadableDirectory::~UnreadableDirectory()
{
    platform::testing::setBeforeEnterHook({});
}

UnremovableFile::UnremovableFile(TempTree& tree, std::string_view relative) : m_path(tree.path(relative))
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
    if (m_handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

DescriptorLimit::DescriptorLimit(unsigned long) {}
DescriptorLimit::~DescriptorLimit() {}

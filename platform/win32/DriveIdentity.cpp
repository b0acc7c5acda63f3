// A drive letter is only a name: the user may swap the stick behind it, or the letter may
// be given to another volume, between the listing and the sweep. What a letter's volume is
// comes from a handle of its root, so that the list and the sweep ask the same thing of
// the same kind of object. (Under wine a letter leads to a Unix folder: its "volume" is
// then the path of that folder on the volume of /, which tells two folders apart.)
#include "platform/DriveIdentity.h"
#include "platform/win32/HandleIdentity.h"
#include "platform/win32/Wide.h"

#include <string>

namespace platform {

namespace win32 {

namespace {

std::string finalPath(HANDLE handle, DWORD kind)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD size = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), kind);
        if (size == 0)
            return {};
        if (size < path.size()) {
            path.resize(size);
            return toUtf8(path);
        }
        path.resize(size + 1);
    }
}

} // namespace

DriveIdentity identityOf(HANDLE handle)
{
    DriveIdentity identity;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info))
        return identity;
    identity.known = true;
    identity.device = info.dwVolumeSerialNumber;
    identity.rootFile = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    // A share has no volume GUID: the system's device name stands for it.
    identity.volume = finalPath(handle, VOLUME_NAME_GUID);
    if (identity.volume.empty())
        identity.volume = finalPath(handle, VOLUME_NAME_NT);
    return identity;
}

} // namespace win32

DriveIdentity folderIdentity(const std::string& path)
{
    if (path.empty())
        return {};
    // A drive without its medium answers at once instead of asking the user for a disk.
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
    HANDLE handle = CreateFileW(win32::toWide(path).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    SetThreadErrorMode(oldMode, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    DriveIdentity identity = win32::identityOf(handle);
    CloseHandle(handle);
    return identity;
}

} // namespace platform

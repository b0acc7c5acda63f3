// A drive letter is only a name: the user may swap the stick behind it, or the letter may
// be given to another volume, between the listing and the sweep. The volume is asked by
// the path (the letter's volume GUID and serial, which the mount manager knows without
// reading the medium again), the root folder by the handle (its file index). What names
// the volume of an open handle is no help here: wine names it after whichever drive it
// finds the file under at that moment, which changes as drives come and go.
#include "platform/DriveIdentity.h"
#include "platform/win32/HandleIdentity.h"
#include "platform/win32/Wide.h"

#include <string>
#include <vector>

namespace platform {

namespace win32 {

DriveIdentity identityOf(HANDLE handle, const std::string& path)
{
    DriveIdentity identity;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info))
        return identity;
    identity.known = true;
    identity.rootFile = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    std::wstring wide = toWide(path);
    std::vector<wchar_t> mountPoint(wide.size() + MAX_PATH + 1);
    if (!GetVolumePathNameW(wide.c_str(), mountPoint.data(), static_cast<DWORD>(mountPoint.size())))
        return identity;
    // A share has no volume GUID; its serial and the folder's index stand for it.
    wchar_t volume[MAX_PATH];
    if (GetVolumeNameForVolumeMountPointW(mountPoint.data(), volume, MAX_PATH))
        identity.volume = toUtf8(volume);
    DWORD serial = 0;
    if (GetVolumeInformationW(mountPoint.data(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0))
        identity.device = serial;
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
    DriveIdentity identity;
    HANDLE handle = CreateFileW(win32::toWide(path).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        identity = win32::identityOf(handle, path);
        CloseHandle(handle);
    }
    SetThreadErrorMode(oldMode, nullptr);
    return identity;
}

} // namespace platform

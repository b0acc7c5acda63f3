#include "WineDrives.h"

#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// The layout of wine's own mount manager request (include/ddk/mountmgr.h of wine 8);
// the one in mingw's headers is older.
struct WineUnixDrive {
    ULONG size;
    ULONG type;
    ULONG fsType;
    DWORD serial;
    ULONGLONG unixDev;
    WCHAR letter;
    // Offsets count bytes from the start of the request; 0 means that the string is not given.
    USHORT mountPointOffset;
    USHORT deviceOffset;
    USHORT labelOffset;
};
const DWORD kDefineUnixDrive = CTL_CODE('m', 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

using UnixFileName = char*(CDECL*)(LPCWSTR);

// Null outside wine, which is also how available() tells. The string the function returns is on
// the process heap and the caller must free it.
UnixFileName wineUnixFileName()
{
    return reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
}

// Defines (mount point or device given) or removes (neither) the wine drive `letter`.
bool defineWineDrive(char letter, UINT type, const std::string& mountPoint, const std::string& device = {})
{
    // Zero-filled, with the strings packed behind the struct. The struct takes 32 bytes, so a
    // mount point "/tmp/a" sits at offset 32 and a device after it at 39, past the terminator.
    std::vector<char> request(sizeof(WineUnixDrive) + mountPoint.size() + 1 + device.size() + 1, 0);
    auto* drive = reinterpret_cast<WineUnixDrive*>(request.data());
    drive->size = static_cast<ULONG>(request.size());
    drive->type = type;
    // Turns 'E' into 'e'; the letter passed in must be upper case.
    drive->letter = static_cast<WCHAR>(letter - 'A' + 'a');
    size_t at = sizeof(WineUnixDrive);
    if (!mountPoint.empty()) {
        drive->mountPointOffset = static_cast<USHORT>(at);
        std::memcpy(request.data() + at, mountPoint.c_str(), mountPoint.size() + 1);
        at += mountPoint.size() + 1;
    }
    if (!device.empty()) {
        drive->deviceOffset = static_cast<USHORT>(at);
        std::memcpy(request.data() + at, device.c_str(), device.size() + 1);
    }
    HANDLE manager = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (manager == INVALID_HANDLE_VALUE)
        return false;
    DWORD returned = 0;
    BOOL done = DeviceIoControl(manager, kDefineUnixDrive, request.data(),
                                static_cast<DWORD>(request.size()), nullptr, 0, &returned, nullptr);
    CloseHandle(manager);
    return done != FALSE;
}

// Held while a letter is picked and defined: test programs run side by side in one wine
// prefix, and two that saw the same letter free would both define it, the second
// pointing the first one's drive at its own folder in the middle of its test.
class LetterPick {
public:
    LetterPick() : m_mutex(CreateMutexW(nullptr, FALSE, L"Local\\BrushwickTestDriveLetters"))
    {
        if (m_mutex)
            WaitForSingleObject(m_mutex, 30000);
    }
    ~LetterPick()
    {
        if (m_mutex) {
            ReleaseMutex(m_mutex);
            CloseHandle(m_mutex);
        }
    }
    LetterPick(const LetterPick&) = delete;
    LetterPick& operator=(const LetterPick&) = delete;

private:
    HANDLE m_mutex;
};

} // namespace

bool WineDrive::available()
{
    return wineUnixFileName() != nullptr;
}

char freeDriveLetter(char from)
{
    DWORD used = GetLogicalDrives();
    // Bit 0 stands for A. With C, D and E in use, a search from 'D' finds bits 3 and 4 set and
    // returns 'F'.
    for (char letter = from; letter <= 'Y'; ++letter)
        if (!(used & (1u << (letter - 'A'))))
            return letter;
    return 0;
}

WineDrive::WineDrive(char from, platform::DriveType type, const std::string& label)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    m_folder = std::wstring(temp) + L"bw-drive-" + std::to_wstring(GetCurrentProcessId()) + L"-"
               + std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(static_cast<unsigned>(type));
    if (!CreateDirectoryW(m_folder.c_str(), nullptr))
        return;
    std::ofstream(std::filesystem::path(m_folder + L"\\.windows-label")) << label << "\n";
    UnixFileName unixName = wineUnixFileName();
    char* unixFolder = unixName ? unixName(m_folder.c_str()) : nullptr;
    LetterPick pick;
    m_letter = freeDriveLetter(from);
    if (unixFolder && m_letter && defineWineDrive(m_letter, static_cast<UINT>(type), unixFolder))
        m_defined = true;
    if (unixFolder)
        HeapFree(GetProcessHeap(), 0, unixFolder);
}

WineDrive::WineDrive(char from, platform::DriveType type, const std::string&, const std::string& unixDevice)
{
    LetterPick pick;
    m_letter = freeDriveLetter(from);
    if (m_letter && WineDrive::available() && defineWineDrive(m_letter, static_cast<UINT>(type), {}, unixDevice))
        m_defined = m_deviceOnly = true;
}

WineDrive::~WineDrive()
{
    if (m_deviceOnly) {
        // Removing a drive leaves its device link ("x::") behind; defining the letter
        // with a root and no device takes the link away, the removal then the rest.
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // The function pointer is not null here, because m_deviceOnly is set only after
        // available() returned true.
        if (char* unixTemp = wineUnixFileName()(temp)) {
            defineWineDrive(m_letter, DRIVE_FIXED, unixTemp);
            HeapFree(GetProcessHeap(), 0, unixTemp);
        }
    }
    // Neither string is given, which makes this a removal. It comes before the folder is deleted,
    // so the letter does not point at a missing root.
    if (m_defined)
        defineWineDrive(m_letter, DRIVE_NO_ROOT_DIR, {});
    if (!m_folder.empty()) {
        // RemoveDirectoryW takes only an empty folder, so the label file goes first.
        DeleteFileW((m_folder + L"\\.windows-label").c_str());
        RemoveDirectoryW(m_folder.c_str());
    }
}

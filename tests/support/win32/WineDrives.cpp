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
    USHORT mountPointOffset;
    USHORT deviceOffset;
    USHORT labelOffset;
};
const DWORD kDefineUnixDrive = CTL_CODE('m', 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

using UnixFileName = char*(CDECL*)(LPCWSTR);

UnixFileName wineUnixFileName()
{
    return reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
}

// Defines (mount point or device given) or removes (neither) the wine drive `letter`.
bool defineWineDrive(char letter, UINT type, const std::string& mountPoint, const std::string& device = {})
{
    std::vector<char> request(sizeof(WineUnixDrive) + mountPoint.size() + 1 + device.size() + 1, 0);
    auto* drive = reinterpret_cast<WineUnixDrive*>(request.data());
    drive->size = static_cast<ULONG>(request.size());
    drive->type = type;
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
    BOOL done = DeviceIoControl(manager, kDefineUnixDrive, request.data(), static_cast<DWORD>(request.size()), nullptr,
                                0, &returned, nullptr);
    CloseHandle(manager);
    return done != FALSE;
}

// Held while a letter is picked and defined: test programs run side by side in one wine
// prefix, and two that saw the same letter free would both define it, the second
// pointing the first one's drive at its own folder in the middle of its test.
class LetterPick {
public:
    LetterPick()
        : m_mutex(CreateMutexW(nullptr, FALSE, L"Local\\BrushwickTestDriveLetters"))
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
    for (char letter = from; letter <= 'Y'; ++letter)
        if (!(used & (1u << (letter - 'A'))))
            return letter;
    return 0;
}

namespace {

// A new folder for a drive's root, with its label file; empty when it cannot be made.
std::wstring makeDriveFolder(platform::DriveType type, const std::string& label)
{
    static unsigned made = 0;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + L"bw-drive-" + std::to_wstring(GetCurrentProcessId()) + L"-"
                          + std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(static_cast<unsigned>(type)) + L"-"
                          + std::to_wstring(++made);
    if (!CreateDirectoryW(folder.c_str(), nullptr))
        return {};
    std::ofstream(std::filesystem::path(folder + L"\\.windows-label")) << label << "\n";
    return folder;
}

using DosFileName = WCHAR*(CDECL*)(const char*);

// Whether wine names the Unix folder after `letter` by now: the process keeps its own view
// of the drives for up to a second, and until it has the new one, a handle opened in the
// folder is named after another drive than the handles opened after it (which a walk, as
// it should, takes for another volume).
bool namedAfter(char letter, const char* unixFolder)
{
    auto dosName = reinterpret_cast<DosFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    WCHAR* name = dosName ? dosName(unixFolder) : nullptr;
    if (!name)
        return false;
    std::wstring dos = name;
    HeapFree(GetProcessHeap(), 0, name);
    if (dos.rfind(L"\\\\?\\", 0) == 0)
        dos.erase(0, 4);
    return dos.size() >= 2 && dos[0] == static_cast<WCHAR>(letter) && dos[1] == L':';
}

// Points `letter` at `folder`, and waits until this process sees it so.
bool defineFolderDrive(char letter, platform::DriveType type, const std::wstring& folder)
{
    UnixFileName unixName = wineUnixFileName();
    char* unixFolder = unixName ? unixName(folder.c_str()) : nullptr;
    bool defined = unixFolder && defineWineDrive(letter, static_cast<UINT>(type), unixFolder);
    for (int tries = 0; defined && tries < 30 && !namedAfter(letter, unixFolder); ++tries)
        Sleep(100);
    if (unixFolder)
        HeapFree(GetProcessHeap(), 0, unixFolder);
    return defined;
}

} // namespace

WineDrive::WineDrive(char from, platform::DriveType type, const std::string& label)
    : m_type(type),
      m_label(label)
{
    m_folder = makeDriveFolder(type, label);
    if (m_folder.empty())
        return;
    LetterPick pick;
    m_letter = freeDriveLetter(from);
    if (m_letter && defineFolderDrive(m_letter, type, m_folder))
        m_defined = true;
}

bool WineDrive::pointElsewhere()
{
    if (!m_defined || m_deviceOnly)
        return false;
    std::wstring folder = makeDriveFolder(m_type, m_label);
    if (folder.empty())
        return false;
    m_before.push_back(m_folder);
    m_folder = folder;
    return defineFolderDrive(m_letter, m_type, m_folder);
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
        if (char* unixTemp = wineUnixFileName()(temp)) {
            defineWineDrive(m_letter, DRIVE_FIXED, unixTemp);
            HeapFree(GetProcessHeap(), 0, unixTemp);
        }
    }
    if (m_defined)
        defineWineDrive(m_letter, DRIVE_NO_ROOT_DIR, {});
    if (!m_folder.empty()) {
        DeleteFileW((m_folder + L"\\.windows-label").c_str());
        RemoveDirectoryW(m_folder.c_str());
    }
    // Folders of our own that no letter leads to any more: what the test left there goes.
    std::error_code ignored;
    for (const std::wstring& folder : m_before)
        std::filesystem::remove_all(std::filesystem::path(folder), ignored);
}

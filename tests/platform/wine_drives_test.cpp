// The real drive and shell services under wine. Wine makes a drive letter of a link in
// the prefix's dosdevices folder; its mount manager keeps each drive's type (saved under
// HKLM\Software\Wine\Drives) and reads a drive's label from the .windows-label file at its
// root. A running mount manager only learns of a new drive through its own request, which
// writes the link and the type in one go: the tests add their drives that way.
#include "platform/DriveServices.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <winioctl.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace platform;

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

// Defines (mountPoint given) or removes (empty) the wine drive `letter`.
bool defineWineDrive(char letter, UINT type, const std::string& mountPoint)
{
    std::vector<char> request(sizeof(WineUnixDrive) + mountPoint.size() + 1, 0);
    auto* drive = reinterpret_cast<WineUnixDrive*>(request.data());
    drive->size = static_cast<ULONG>(request.size());
    drive->type = type;
    drive->letter = static_cast<WCHAR>(letter - 'A' + 'a');
    if (!mountPoint.empty()) {
        drive->mountPointOffset = sizeof(WineUnixDrive);
        std::memcpy(request.data() + sizeof(WineUnixDrive), mountPoint.c_str(), mountPoint.size() + 1);
    }
    HANDLE manager = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (manager == INVALID_HANDLE_VALUE)
        return false;
    DWORD returned = 0;
    BOOL done = DeviceIoControl(manager, kDefineUnixDrive, request.data(), static_cast<DWORD>(request.size()),
                                nullptr, 0, &returned, nullptr);
    CloseHandle(manager);
    return done != FALSE;
}

char freeLetter(char from)
{
    DWORD used = GetLogicalDrives();
    for (char letter = from; letter <= 'Y'; ++letter)
        if (!(used & (1u << (letter - 'A'))))
            return letter;
    return 0;
}

// A drive of the prefix for the length of one test: a temporary folder of its own as
// the root, with a label file, removed again with its folder.
class WineDrive {
public:
    WineDrive(char from, UINT type, const std::string& label)
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        m_folder = std::wstring(temp) + L"bw-drive-" + std::to_wstring(GetCurrentProcessId()) + L"-"
                   + std::to_wstring(type);
        CreateDirectoryW(m_folder.c_str(), nullptr);
        std::ofstream(std::filesystem::path(m_folder + L"\\.windows-label")) << label << "\n";
        UnixFileName unixName = wineUnixFileName();
        char* unixFolder = unixName ? unixName(m_folder.c_str()) : nullptr;
        m_letter = freeLetter(from);
        if (unixFolder && m_letter && defineWineDrive(m_letter, type, unixFolder))
            m_defined = true;
        if (unixFolder)
            HeapFree(GetProcessHeap(), 0, unixFolder);
    }
    ~WineDrive()
    {
        if (m_defined)
            defineWineDrive(m_letter, DRIVE_NO_ROOT_DIR, {});
        DeleteFileW((m_folder + L"\\.windows-label").c_str());
        RemoveDirectoryW(m_folder.c_str());
    }
    bool defined() const { return m_defined; }
    char letter() const { return m_letter; }
    std::string root() const { return std::string{m_letter, ':', '\\'}; }

private:
    std::wstring m_folder;
    char m_letter = 0;
    bool m_defined = false;
};

// The handle is an HIMAGELIST carried as another type, so a cast is enough to ask the common
// controls about it. Valid icon indexes run from 0 to this count less one.
int listCount(SystemImageListHandle list)
{
    return ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(list));
}

// Both sizes start at 0, so a call that fails yields 0 and the comparison with the system's size
// fails, instead of reading an unset variable.
int listIconWidth(SystemImageListHandle list)
{
    int width = 0, height = 0;
    ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(list), &width, &height);
    return width;
}

} // namespace

TEST(WineDrives, CAndZAreListedWithTheShellsNamesAndIcons)
{
    DriveServices& services = systemDriveServices();
    SystemImageListHandle small = services.systemImageList(ShellIconSize::Small);
    // Stops the test here, because the index checks in the loop mean nothing without a list to
    // count.
    ASSERT_NE(small, 0u);
    for (char letter : {'C', 'Z'}) {
        SCOPED_TRACE(letter);
        std::string root = services.driveRoot(letter);
        EXPECT_EQ(root, (std::string{letter, ':', '\\'}));
        EXPECT_EQ(services.driveType(root), DriveType::Fixed);
        RootShellInfo info;
        ASSERT_TRUE(services.rootShellInfo(root, ShellIconSize::Small, info));
        // Looks for the "(C:)" part alone, so the label that the shell puts beside it may differ
        // from prefix to prefix.
        EXPECT_NE(info.displayName.find((std::string{'(', letter, ':', ')'})), std::string::npos)
            << info.displayName;
        EXPECT_GE(info.iconIndex, 0);
        EXPECT_LT(info.iconIndex, listCount(small));
    }
    // A lower-case letter gives the upper-case root, a character that is no letter gives an empty
    // one, and driveType answers an empty root with NoRootDir. That lets the tests pass
    // driveRoot's result straight on to driveType.
    EXPECT_EQ(services.driveRoot('c'), "C:\\");
    EXPECT_EQ(services.driveRoot('?'), "");
    EXPECT_EQ(services.driveType(""), DriveType::NoRootDir);
}

TEST(WineDrives, LettersWithoutADriveHaveNoRoot)
{
    DriveServices& services = systemDriveServices();
    char letter = freeLetter('D');
    ASSERT_NE(letter, 0);
    EXPECT_EQ(services.driveType(services.driveRoot(letter)), DriveType::NoRootDir);
}

TEST(WineDrives, SmallAndLargeListsHaveTheSystemsIconSizes)
{
    DriveServices& services = systemDriveServices();
    EXPECT_EQ(services.smallIconSize(), GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(services.largeIconSize(), GetSystemMetrics(SM_CXICON));
    SystemImageListHandle small = services.systemImageList(ShellIconSize::Small);
    SystemImageListHandle large = services.systemImageList(ShellIconSize::Large);
    ASSERT_NE(small, 0u);
    ASSERT_NE(large, 0u);
    EXPECT_NE(small, large);
    // Ties each list to its size: two lists handed out the wrong way round would still differ from
    // each other, but would fail here.
    EXPECT_EQ(listIconWidth(small), services.smallIconSize());
    EXPECT_EQ(listIconWidth(large), services.largeIconSize());
}

TEST(WineDrives, AddedDrivesHaveTheirOwnTypesLabelsAndIcons)
{
    if (!wineUnixFileName())
        GTEST_SKIP() << "drives are added through wine's mount manager";
    struct Row {
        const char* name;
        UINT type;
        const char* label;
    };
    const Row rows[] = {
        {"removable", DRIVE_REMOVABLE, "STICK"},
        {"optical", DRIVE_CDROM, "DISC"},
        {"network", DRIVE_REMOTE, "SHARE"},
    };
    DriveServices& services = systemDriveServices();
    RootShellInfo fixed;
    ASSERT_TRUE(services.rootShellInfo("C:\\", ShellIconSize::Small, fixed));
    std::vector<int> icons{fixed.iconIndex};
    char from = 'R';
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WineDrive drive(from, row.type, row.label);
        ASSERT_TRUE(drive.defined());
        from = static_cast<char>(drive.letter() + 1);
        EXPECT_EQ(services.driveRoot(drive.letter()), drive.root());
        EXPECT_EQ(static_cast<UINT>(services.driveType(drive.root())), row.type);
        RootShellInfo info;
        ASSERT_TRUE(services.rootShellInfo(drive.root(), ShellIconSize::Small, info));
        EXPECT_EQ(info.displayName, std::string(row.label) + " (" + drive.letter() + ":)");
        for (int other : icons)
            EXPECT_NE(info.iconIndex, other);
        icons.push_back(info.iconIndex);
        RootShellInfo large;
        ASSERT_TRUE(services.rootShellInfo(drive.root(), ShellIconSize::Large, large));
        EXPECT_EQ(large.displayName, info.displayName);
    }
    // Gone again with their folders: the letters have no drive any more.
    for (char letter = 'R'; letter < from; ++letter)
        EXPECT_EQ(services.driveType(services.driveRoot(letter)), DriveType::NoRootDir) << letter;
}

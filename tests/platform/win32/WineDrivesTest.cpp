// The real drive and shell services under wine, with drives of the tests' own added to
// the prefix (see WineDrives.h).
#include "platform/DriveServices.h"
#include "WineDrives.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// The handle carries the HIMAGELIST as a plain value; casting it back lets the common controls
// library read the list itself.
int listCount(SystemImageListHandle list)
{
    return ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(list));
}

// The width starts at 0, so if the call fails the result matches no real icon size and the
// caller's check fails.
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
    // The index check below needs a real list to count, so a null handle ends the test here.
    ASSERT_NE(small, 0u);
    for (char letter : {'C', 'Z'}) {
        SCOPED_TRACE(letter);
        std::string root = services.driveRoot(letter);
        EXPECT_EQ(root, (std::string{letter, ':', '\\'}));
        EXPECT_EQ(services.driveType(root), DriveType::Fixed);
        RootShellInfo info;
        ASSERT_TRUE(services.rootShellInfo(root, ShellIconSize::Small, info));
        // Looks only for the "(C:)" part, because the words before it depend on the drive's label
        // and on the shell.
        EXPECT_NE(info.displayName.find((std::string{'(', letter, ':', ')'})), std::string::npos) << info.displayName;
        EXPECT_GE(info.iconIndex, 0);
        EXPECT_LT(info.iconIndex, listCount(small));
    }
    // A lower case letter names the same drive; a character that is no letter gives an empty root,
    // and an empty root has the type NoRootDir.
    EXPECT_EQ(services.driveRoot('c'), "C:\\");
    EXPECT_EQ(services.driveRoot('?'), "");
    EXPECT_EQ(services.driveType(""), DriveType::NoRootDir);
}

TEST(WineDrives, LettersWithoutADriveHaveNoRoot)
{
    DriveServices& services = systemDriveServices();
    char letter = freeDriveLetter('D');
    // 0 means that no letter from D on was free, which leaves nothing to test.
    ASSERT_NE(letter, 0);
    // Checks the two calls as a chain: whatever root the free letter gives, its type must say that
    // there is no drive.
    EXPECT_EQ(services.driveType(services.driveRoot(letter)), DriveType::NoRootDir);
}

TEST(WineDrives, SmallAndLargeListsHaveTheSystemsIconSizes)
{
    DriveServices& services = systemDriveServices();
    // The expected sizes are read from the system rather than written as numbers, so the test also
    // holds where the display scaling differs.
    EXPECT_EQ(services.smallIconSize(), GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(services.largeIconSize(), GetSystemMetrics(SM_CXICON));
    SystemImageListHandle small = services.systemImageList(ShellIconSize::Small);
    SystemImageListHandle large = services.systemImageList(ShellIconSize::Large);
    ASSERT_NE(small, 0u);
    ASSERT_NE(large, 0u);
    EXPECT_NE(small, large);
    EXPECT_EQ(listIconWidth(small), services.smallIconSize());
    EXPECT_EQ(listIconWidth(large), services.largeIconSize());
}

TEST(WineDrives, AddedDrivesHaveTheirOwnTypesLabelsAndIcons)
{
    // Where drives cannot be added, the test is skipped instead of failed.
    if (!WineDrive::available())
        GTEST_SKIP() << "drives are added through wine's mount manager";
    struct Row {
        const char* name;
        DriveType type;
        const char* label;
    };
    const Row rows[] = {
        {"removable", DriveType::Removable, "STICK"},
        {"optical", DriveType::CdRom, "DISC"},
        {"network", DriveType::Remote, "SHARE"},
    };
    DriveServices& services = systemDriveServices();
    RootShellInfo fixed;
    ASSERT_TRUE(services.rootShellInfo("C:\\", ShellIconSize::Small, fixed));
    // Starts with the icon of C:, so the first added drive is already compared with a fixed disk.
    // Each later drive is compared with all those before it.
    std::vector<int> icons{fixed.iconIndex};
    char from = 'R';
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Lives for one turn of the loop, so each drive is gone before the next is defined, and
        // all are gone by the check after the loop.
        WineDrive drive(from, row.type, row.label);
        ASSERT_TRUE(drive.defined()) << "wine's mount manager took no new drive";
        // The next search starts behind this letter: if the first drive got R, the second is
        // sought from S. Each row so gets a letter of its own, although the earlier one is free
        // again.
        from = static_cast<char>(drive.letter() + 1);
        EXPECT_EQ(services.driveRoot(drive.letter()), drive.root());
        EXPECT_EQ(services.driveType(drive.root()), row.type);
        RootShellInfo info;
        ASSERT_TRUE(services.rootShellInfo(drive.root(), ShellIconSize::Small, info));
        // The first row must read "STICK (R:)" if its drive got the letter R.
        EXPECT_EQ(info.displayName, std::string(row.label) + " (" + drive.letter() + ":)");
        for (int other : icons)
            EXPECT_NE(info.iconIndex, other);
        icons.push_back(info.iconIndex);
        RootShellInfo large;
        ASSERT_TRUE(services.rootShellInfo(drive.root(), ShellIconSize::Large, large));
        // The icon size asked for must not change the name.
        EXPECT_EQ(large.displayName, info.displayName);
    }
    // Gone again with their folders: the letters have no drive any more.
    for (char letter = 'R'; letter < from; ++letter)
        EXPECT_EQ(services.driveType(services.driveRoot(letter)), DriveType::NoRootDir) << letter;
}

TEST(WineDrives, OpticalAndFloppyDrivesWithoutAMediumKeepTheirType)
{
    if (!WineDrive::available())
        GTEST_SKIP() << "drives are added through wine's mount manager";
    DriveServices& services = systemDriveServices();
    // Both turns may start at R, since the first drive goes out of scope before the second is
    // made.
    for (DriveType type : {DriveType::CdRom, DriveType::Removable}) {
        SCOPED_TRACE(static_cast<int>(type));
        // A device that holds no medium (nor exists): wine knows the drive, not its root.
        WineDrive drive('R', type, "", "/dev/bw-no-such-drive");
        ASSERT_TRUE(drive.defined());
        EXPECT_EQ(services.driveType(services.driveRoot(drive.letter())), type);
        RootShellInfo info;
        // Only success is asked for: with no medium to read a label from, the name is left
        // unchecked.
        EXPECT_TRUE(services.rootShellInfo(drive.root(), ShellIconSize::Small, info));
    }
}

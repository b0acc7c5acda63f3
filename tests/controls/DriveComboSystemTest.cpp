// TDriveCombo over the system's own drive services: under wine the prefix's C: and Z:,
// on Linux "/" as C.
#include "controls/Win32Cmb.h"
#include "platform/DriveServices.h"
#include "vcl/Forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// Compares the combo with the same services object it should draw from, so the expected names,
// icons and sizes come from the machine and not from fixed values.
TEST(DriveComboOnTheSystem, ListsTheSystemsDrivesWithTheShellsNames)
{
    platform::DriveServices& services = platform::systemDriveServices();
    auto form = std::make_unique<TForm>(nullptr);
    auto* combo = new TDriveCombo(form.get());
    combo->SetParent(form.get());
    // Selecting a drive also builds the list, so this comes before the letters and items are read.
    combo->SelectDrive('C');

    EXPECT_EQ(combo->Drive(), 'C');
    EXPECT_EQ(combo->SmallIconSize(), services.smallIconSize());
    EXPECT_EQ(combo->LargeIconSize(), services.largeIconSize());
    const std::vector<std::string>& letters = combo->DriveLetters();
    // This has to stop the test on failure: the loop below uses one index for both items and
    // letters, and unequal counts could read past the letters.
    ASSERT_EQ(combo->Items()->Count(), int(letters.size()));
    EXPECT_NE(std::find(letters.begin(), letters.end(), "C"), letters.end());
    EXPECT_TRUE(std::is_sorted(letters.begin(), letters.end()));
    EXPECT_GT(combo->Images()->Count(), 0);
    for (int i = 0; i < combo->Items()->Count(); ++i) {
        std::string root = services.driveRoot(letters[size_t(i)][0]);
        SCOPED_TRACE(root);
        platform::RootShellInfo info;
        ASSERT_TRUE(services.rootShellInfo(root, platform::ShellIconSize::Small, info));
        EXPECT_EQ(combo->Items()->Strings(i), info.displayName);
        EXPECT_EQ(combo->Items()->Objects(i), info.iconIndex);
        // The item's object is a position in the combo's image list, so it has to stay below that
        // list's count.
        EXPECT_LT(combo->Items()->Objects(i), combo->Images()->Count());
    }
    // Every letter the system has a drive for is there.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        platform::DriveType type = services.driveType(services.driveRoot(letter));
        bool drive = type != platform::DriveType::NoRootDir && type != platform::DriveType::Unknown;
        bool listed = std::find(letters.begin(), letters.end(), std::string(1, letter)) != letters.end();
        // Checked both ways: a drive missing from the list fails, and so does a listed letter of
        // type NoRootDir or Unknown.
        EXPECT_EQ(listed, drive) << letter;
    }
}

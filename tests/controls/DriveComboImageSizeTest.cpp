// The drive picker's ImageSize set before its window exists: once the window is made, the
// list is the drives' own (built once, with the other size's system list), and the native
// items and field have the height the new size asks for.
#include "DriveTable.h"
#include "NativeLook.h"
#include "VclFixture.h"

#include "controls/Win32Cmb.h"
#include "platform/Testing.h"

#include <algorithm>

namespace {

class DriveComboImageSize : public VclTest {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        table.setIconSizes(16, 32);
        table.setImageLists(platform::systemDriveServices().systemImageList(platform::ShellIconSize::Small),
                            platform::systemDriveServices().systemImageList(platform::ShellIconSize::Large));
        table.setDrives({{'C', platform::DriveType::Fixed, "Filesystem root (/)", 8, {}},
                         {'D', platform::DriveType::Removable, "USB STICK (/media/usb)", 6, {}}});
        platform::testing::setDriveServices(&table);
    }
    void TearDown() override
    {
        VclTest::TearDown();
        platform::testing::setDriveServices(nullptr);
    }

    DriveTable table;
};

TEST_F(DriveComboImageSize, LargeIconsSetBeforeTheWindowHoldOnceItIsMade)
{
    auto* combo = new TDriveCombo(form);
    combo->SetParent(form);
    combo->SetBounds(77, 6, 182, 24);
    combo->SetImageSize(isLarge);
    ASSERT_FALSE(combo->HandleAllocated());
    form->Show();
    combo->SelectDrive('c');

    EXPECT_EQ(probe.comboCount(*combo), 2) << "one item per drive";
    EXPECT_EQ(probe.comboText(*combo, 1), "USB STICK (/media/usb)");
    EXPECT_EQ(probe.comboIndex(*combo), 0);
    EXPECT_EQ(combo->Images()->Width(), 32);
    EXPECT_EQ(combo->Images()->Handle(), table.systemImageList(platform::ShellIconSize::Large));
    TCanvas screen;
    screen.Font()->Assign(*combo->Font());
    int item = std::max(screen.TextHeight("0"), 34);
    EXPECT_EQ(probe.comboItemHeight(*combo), item);
    EXPECT_EQ(look::comboField(*combo).Height(), item + 6);
}

} // namespace

// The drive picker's open list is as wide as its widest name (icon, offsets and text), never
// narrower than the field and never wider than the screen; the closed field keeps its size.
#include "DriveTable.h"
#include "NativeLook.h"
#include "VclFixture.h"

#include "controls/Win32Cmb.h"
#include "platform/Testing.h"

#include <string>

namespace {

// One case of the width test: `name` becomes part of the test's name, `longest` is the text of
// drive D.
struct WidthCase {
    const char* name;
    std::string longest;
};

// GoogleTest finds this by its name and argument type, and so prints the short name instead of the
// object's raw bytes.
void PrintTo(const WidthCase& c, std::ostream* os)
{
    *os << c.name;
}

class DriveComboListWidth : public VclTest, public ::testing::WithParamInterface<WidthCase> {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        table.setIconSizes(16, 32);
        table.setImageLists(platform::systemDriveServices().systemImageList(platform::ShellIconSize::Small),
                            platform::systemDriveServices().systemImageList(platform::ShellIconSize::Large));
        table.setDrives({{'C', platform::DriveType::Fixed, "Filesystem root (/)", 8, {}},
                         {'D', platform::DriveType::Removable, GetParam().longest, 6, {}}});
        platform::testing::setDriveServices(&table);
    }
    void TearDown() override
    {
        // The base class is torn down first, so the table still serves the controls during that
        // time.
        VclTest::TearDown();
        platform::testing::setDriveServices(nullptr);
    }

    DriveTable table;
};

TEST_P(DriveComboListWidth, OpenListShowsTheWidestNameWithinTheScreen)
{
    auto* combo = new TDriveCombo(form);
    combo->SetParent(form);
    combo->SetBounds(77, 6, 182, 24);
    form->Show();
    combo->SelectDrive('C');
    TRect field = look::comboField(*combo);
    double s = look::surfaceScale();

    probe.dropDown(*combo, true);
    // Measured while the list is open; the field is compared again only after it has closed.
    TRect list = look::comboList(*combo);
    probe.dropDown(*combo, false);

    EXPECT_EQ(look::comboField(*combo).Width(), field.Width()) << "the closed field keeps its size";
    TCanvas screen;
    screen.Font()->Assign(*combo->Font());
    // One offset before the icon, one between icon and text, one after the text. With 16-pixel
    // icons and an offset of 4 that makes 28 pixels and the width of the text.
    int needed = combo->ImageWidth() + 3 * combo->Offset() + screen.TextWidth(GetParam().longest);
    TRect area = vcl::backend().workArea();
    // The work area is scaled to the units in which the field and the list are measured.
    int screenWidth = int(area.Width() * s);
    // Three outcomes: a name that fits leaves the list as wide as the field, a longer one widens
    // it to the name, and one too wide for the screen stops at the screen's width.
    if (needed <= field.Width()) {
        EXPECT_EQ(list.Width(), field.Width());
    } else if (needed < screenWidth) {
        EXPECT_GE(list.Width(), needed);
        EXPECT_LE(list.Width(), needed + int(30 * s)) << "the rows, the list's frame and no more";
    } else {
        EXPECT_NEAR(list.Width(), screenWidth, 4 * s); // less any frame the system adds
    }
    // (Qt's offscreen platform shifts a pop-up by the 2-pixel frame it gives every window.)
    EXPECT_GE(list.Left, int(area.Left * s));
    EXPECT_LE(list.Right, int(area.Right * s) + (look::toolkit() == look::Toolkit::Qt ? 2 : 0));
}

// The last argument names each test after its case, such as "Long", instead of a number. These
// names must differ and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, DriveComboListWidth,
    ::testing::Values(WidthCase{"Short", "USB (/media/u)"},
                      WidthCase{"Long", "brushwick-bench-tmpfs-ZkVz1c (/media/brushwick-bench-tmpfs-ZkVz1c)"},
                      WidthCase{"WiderThanTheScreen", std::string(400, 'W') + " (/media/w)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The windows' controls and buttons, before and without any sweep.
#include "AppFixture.h"

#include "platform/Registry.h"
#include "prefs/Prefs.h"

#include <chrono>
#include <thread>

namespace {

using WindowsTest = ProgramTest;

// The list of forms is compared whole, so a window made twice, left out or made in another order
// fails the test. Visibility is checked apart from that: all four exist from the start, but only
// the main one shows.
TEST_F(WindowsTest, StartUpMakesTheFourWindowsOnceInOrderWithTheMainOneFirst)
{
    start();
    EXPECT_EQ(Application->Title(), "Brushwick");
    EXPECT_EQ(Application->MainForm(), Brushwick);
    std::vector<TCustomForm*> expected = {Brushwick, List, FAbout, FWait};
    EXPECT_EQ(Application->Forms(), expected);
    EXPECT_TRUE(probe.visible(*Brushwick));
    EXPECT_FALSE(probe.visible(*List));
    EXPECT_FALSE(probe.visible(*FAbout));
    EXPECT_FALSE(probe.visible(*FWait));
}

TEST_F(WindowsTest, TheReportBeforeAnySweepIsEmptyAndClosesWithTheTitleBar)
{
    startOnDrive();
    bool shownModal = false;
    // Neither start value is one the test expects (0 lines, an empty status), so a callback that
    // never ran fails below instead of passing by chance.
    int lines = -1;
    std::string status = "unset";
    // Set before the click, because it has to be in place when the report opens. It reads the
    // window while that is up and then asks it to close; the checks come after.
    probe.whenModal([&] {
        // Modal is judged from both sides: the report shows, and the main window takes no input
        // meanwhile.
        shownModal = probe.visible(*List) && !probe.enabled(*Brushwick);
        lines = probe.listCount(*List->ListBox1);
        status = probe.statusText(*List->StatusBar1);
        probe.requestClose(*List);
    });
    probe.click(*Brushwick->SpeedButton2);
    probe.processEvents();
    EXPECT_TRUE(shownModal);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(status, "");
    EXPECT_FALSE(probe.visible(*List));
    EXPECT_TRUE(probe.enabled(*Brushwick));
}

TEST_F(WindowsTest, AllThenNoneLeavesEveryBoxUncheckedAndSavesNothingYet)
{
    startOnDrive();
    probe.click(*Brushwick->Button3);
    EXPECT_EQ(checkedBoxes(), std::vector<bool>(16, true));
    probe.click(*Brushwick->Button4);
    EXPECT_EQ(checkedBoxes(), std::vector<bool>(16, false));
    // Saved only when the window closes: the key is not there yet.
    platform::RegistryKey key = 0;
    // Asking for the key itself, not for a value in it, shows that neither button wrote anything.
    EXPECT_EQ(platform::openRegistryKey(platform::RegistryRoot::CurrentUser, prefs::KeyPath,
                                        platform::RegistryAccess::Read, key)
                  .status,
              platform::RegistryStatus::NotFound);
}

TEST_F(WindowsTest, DriveCIsChosenAtStartWhenThereIsOne)
{
    // D is added before C, so a picker that just took the first drive added would fail.
    TestDrive* other = drives.add('D');
    TestDrive* c = drives.add('C');
    ASSERT_TRUE(other && c);
    // Under wine add() gives the first free letter from the one asked for, so C may come back as
    // another letter and the test has nothing to check.
    if (c->letter() != 'C')
        GTEST_SKIP() << "drive C is the system's here";
    start();
    EXPECT_EQ(Brushwick->DriveCombo1->Drive(), 'C');
    EXPECT_NE(probe.comboText(*Brushwick->DriveCombo1, probe.comboIndex(*Brushwick->DriveCombo1)).find("C:"),
              std::string::npos);
}

TEST_F(WindowsTest, WithoutDriveCTheFirstDriveStaysChosen)
{
    TestDrive* first = drives.add('E');
    // The second search starts one past the letter really given: if the first drive got G, this
    // one is asked for from H on. The 'F' only keeps a null first from being read before the
    // assertion below stops the test.
    TestDrive* second = drives.add(char(first ? first->letter() + 1 : 'F'));
    ASSERT_TRUE(first && second);
    start();
    char lowest = std::min(first->letter(), second->letter());
    EXPECT_EQ(Brushwick->DriveCombo1->Drive(), lowest);
    EXPECT_EQ(probe.comboIndex(*Brushwick->DriveCombo1), 0);
    // Exactly two items: no drive but the test's own reaches the picker.
    EXPECT_EQ(probe.comboCount(*Brushwick->DriveCombo1), 2);
}

TEST_F(WindowsTest, TheBannerOpensAboutAndItsOkClosesIt)
{
    startOnDrive();
    bool shown = false;
    probe.whenModal([&] {
        shown = probe.visible(*FAbout);
        // Clicked from inside the callback, while About is modal; the main window is enabled again
        // only once this has closed it.
        probe.click(*FAbout->SpeedButton1);
    });
    probe.click(*Brushwick->Image1);
    probe.processEvents();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(probe.visible(*FAbout));
    EXPECT_TRUE(probe.enabled(*Brushwick));
}

TEST_F(WindowsTest, TheCheckBoxesCarryTheCategoryCaptions)
{
    startOnDrive();
    auto boxes = Brushwick->Boxes();
    for (int i = 0; i < engine::CategoryCount; ++i) {
        // Box i must carry the caption of category i, so two boxes swapped in Boxes() fail here
        // although their number is right.
        EXPECT_EQ(probe.text(*boxes[std::size_t(i)]), std::string(engine::Categories[std::size_t(i)].caption));
        EXPECT_FALSE(probe.checked(*boxes[std::size_t(i)]));
    }
}

TEST_F(WindowsTest, TabGoesThroughTheControlsInTheGivenOrderAndShiftTabBack)
{
    startOnDrive();
    TBrushwick& m = *Brushwick;
    // The window opens on the drive picker. Panel3's order (Panel4, Panel1, Panel5,
    // StatusBar1, GroupBox1) puts the banner and the two buttons before the picker, and the
    // picker before the group box, whose own order runs down the first column, over the
    // two buttons, up the middle column, down the third.
    EXPECT_TRUE(probe.focused(*m.DriveCombo1));
    // The picker stands at both ends, so the walk closes the circle: 22 different controls, 23
    // entries, 22 key presses each way.
    std::vector<TControl*> order = {m.DriveCombo1,  m.CheckBox1,    m.CheckBox2,  m.CheckBox3,  m.CheckBox4,
                                    m.CheckBox5,    m.CheckBox6,    m.Button3,    m.Button4,    m.CheckBox12,
                                    m.CheckBox11,   m.CheckBox10,   m.CheckBox9,  m.CheckBox8,  m.CheckBox7,
                                    m.CheckBox13,   m.CheckBox14,   m.CheckBox15, m.CheckBox16, m.Image1,
                                    m.SpeedButton1, m.SpeedButton2, m.DriveCombo1};
    // Names instead of pointers make a failed comparison readable. A null pointer, when no listed
    // control has the focus, becomes "nothing".
    auto name = [&m](TControl* c) -> std::string {
        if (!c)
            return "nothing";
        if (c == m.DriveCombo1)
            return "the drive picker";
        if (c == m.Image1)
            return "the banner";
        if (c == m.SpeedButton1)
            return "the launch button";
        if (c == m.SpeedButton2)
            return "the report button";
        return c->Caption();
    };
    // Presses `key` from the first of `expected` on, and gives the names of where the focus went.
    auto walk = [&](ProbeKey key, const std::vector<TControl*>& expected) {
        // Both paths are gathered and compared once at the end, so a failure shows the whole route
        // and not just the first wrong step.
        std::vector<std::string> want, got;
        TControl* at = expected.front();
        for (std::size_t i = 1; i < expected.size(); ++i) {
            probe.pressKey(*at, key);
            // The key comes back through the display server: on a busy machine the focus
            // may move a moment after the press has settled.
            TControl* focused = nullptr;
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            for (;;) {
                // Looked up afresh on each turn. The picker is in the list twice, which does no
                // harm, as both entries are the same control.
                focused = nullptr;
                for (TControl* candidate : expected)
                    if (probe.focused(*candidate))
                        focused = candidate;
                // Ends as soon as another listed control has the focus, or after two seconds with
                // whatever is true then. A focus that never moved is thus recorded under the old
                // control's name.
                if ((focused && focused != at) || std::chrono::steady_clock::now() > deadline)
                    break;
                // The awaited key is handled only when messages are processed; sleeping alone
                // would never let the focus move.
                Application->ProcessMessages();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            want.push_back(name(expected[i]));
            got.push_back(name(focused));
            if (!focused)
                break;
            // Goes on from where the focus really is, not from where it was expected, so the next
            // press is sent to the control that holds it.
            at = focused;
        }
        EXPECT_EQ(got, want) << (key == ProbeKey::Tab ? "Tab" : "Shift+Tab");
    };
    walk(ProbeKey::Tab, order);
    // The reversed list begins with the picker too, which is where the first walk ends when all
    // went well.
    walk(ProbeKey::ShiftTab, std::vector<TControl*>(order.rbegin(), order.rend()));
}

} // namespace

// The windows as the keyboard alone works them: real keys, through each system's own
// handling of mnemonics and dialog keys.
#include "AppFixture.h"

namespace {

// Main takes the key directly; the other three are modal, and their key is sent from a whenModal
// handler.
enum class Window { Main, Report, About, Warning };

struct KeyCase {
    const char* name;
    Window window;                                // where the key goes; the others are opened from the main window
    ProbeKey key;                                 // pressed when `alt` is none
    char alt = 0;                                 // Alt and this letter
    TWinControl* (*focus)(TBrushwick&) = nullptr; // the main window's focused control
    const char* boxesAfter = "1000000000000000";  // CheckBox1 is ticked before the key
    bool sweeps = false;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

// One character a box, CheckBox1 leftmost, so a failed comparison shows at a glance which box
// differs.
std::string ticks(const std::vector<bool>& boxes)
{
    std::string s;
    for (bool b : boxes)
        s += b ? '1' : '0';
    return s;
}

class KeyboardTest : public ProgramTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardTest, TheKeyDoesWhatTheWindowSays)
{
    const KeyCase& c = GetParam();
    TestDrive& drive = startOnDrive();
    drive.makeFile("old.bak", 3);
    probe.click(*Brushwick->CheckBox1);
    ASSERT_EQ(ticks(checkedBoxes()), "1000000000000000");

    TCustomForm* modal = c.window == Window::Report  ? static_cast<TCustomForm*>(List)
                         : c.window == Window::About ? static_cast<TCustomForm*>(FAbout)
                                                     : nullptr;
    if (c.window == Window::Main) {
        TWinControl* focus = c.focus(*Brushwick);
        if (c.alt) {
            focus->SetFocus();
            probe.processEvents();
            ASSERT_TRUE(probe.focused(*focus));
            probe.pressAlt(*Brushwick, c.alt);
        } else {
            probe.pressKey(*focus, c.key);
        }
    } else {
        bool shown = false;
        probe.whenModal([&] {
            shown = !modal || probe.visible(*modal);
            if (c.alt)
                probe.pressAltOnModal(c.alt);
            else
                probe.pressOnModal(c.key);
        });
        TControl* opener = c.window == Window::Report  ? static_cast<TControl*>(Brushwick->SpeedButton2)
                           : c.window == Window::About ? static_cast<TControl*>(Brushwick->Image1)
                                                       : static_cast<TControl*>(Brushwick->SpeedButton1);
        probe.click(*opener);
        probe.processEvents();
        EXPECT_TRUE(shown);
        if (modal)
            EXPECT_FALSE(probe.visible(*modal));
        EXPECT_TRUE(probe.enabled(*Brushwick));
    }
    EXPECT_EQ(ticks(checkedBoxes()), c.boxesAfter);
    EXPECT_EQ(!drive.exists("old.bak"), c.sweeps);
}

TWinControl* drivePicker(TBrushwick& m)
{
    return m.DriveCombo1;
}
TWinControl* firstBox(TBrushwick& m)
{
    return m.CheckBox1;
}
TWinControl* seventhBox(TBrushwick& m)
{
    return m.CheckBox7;
}
TWinControl* twelfthBox(TBrushwick& m)
{
    return m.CheckBox12;
}

// The expected boxes build on the tick made before the key: Space on CheckBox7 turns
// 1000000000000000 into 1000001000000000, while Space on CheckBox1 takes the only tick away. Where
// `alt` is set, the ProbeKey is a mere filler.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardTest,
    ::testing::Values(
        KeyCase{"AltAFromThePickerTicksAll", Window::Main, ProbeKey::Enter, 'a', drivePicker, "1111111111111111"},
        KeyCase{"AltNFromABoxClearsAll", Window::Main, ProbeKey::Enter, 'n', twelfthBox, "0000000000000000"},
        KeyCase{"SpaceTicksTheFocusedBox", Window::Main, ProbeKey::Space, 0, seventhBox, "1000001000000000"},
        KeyCase{"SpaceClearsTheFocusedBox", Window::Main, ProbeKey::Space, 0, firstBox, "0000000000000000"},
        KeyCase{"EscapeClosesTheReport", Window::Report, ProbeKey::Escape},
        KeyCase{"EscapeClosesAbout", Window::About, ProbeKey::Escape},
        KeyCase{"AltYAtTheWarningSweeps", Window::Warning, ProbeKey::Enter, 'y', nullptr, "1000000000000000", true},
        // The box's "&No", not the main window's "&None" behind it.
        KeyCase{"AltNAtTheWarningAnswersNo", Window::Warning, ProbeKey::Enter, 'n'}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The banner and the two buttons from the keyboard alone: focused as Tab leaves them, a
// key presses them, and what they open answers to the keyboard too.
struct StopCase {
    const char* name;
    TControl* (*stop)(TBrushwick&);
    ProbeKey key;
    Window opens;
    ProbeKey answer; // pressed in what opened
    bool sweeps = false;
};

void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.name;
}

class DrawnStopTest : public ProgramTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(DrawnStopTest, TheKeyOnTheFocusedStopOpensItsWindow)
{
    const StopCase& c = GetParam();
    TestDrive& drive = startOnDrive();
    drive.makeFile("old.bak", 3);
    probe.click(*Brushwick->CheckBox1);
    TControl* stop = c.stop(*Brushwick);
    TCustomForm* opened = c.opens == Window::Report  ? static_cast<TCustomForm*>(List)
                          : c.opens == Window::About ? static_cast<TCustomForm*>(FAbout)
                                                     : nullptr;
    bool shown = false;
    std::string text;
    probe.whenModal([&] {
        shown = opened ? probe.visible(*opened) : true;
        text = opened ? std::string() : probe.modalText();
        probe.pressOnModal(c.answer);
    });
    probe.pressKey(*stop, c.key);
    probe.processEvents();
    EXPECT_TRUE(shown);
    if (!opened)
        EXPECT_NE(text.find("Are you agree ?"), std::string::npos) << text;
    else
        EXPECT_FALSE(probe.visible(*opened));
    EXPECT_TRUE(probe.enabled(*Brushwick));
    EXPECT_EQ(!drive.exists("old.bak"), c.sweeps);
}

TControl* banner(TBrushwick& m)
{
    return m.Image1;
}
TControl* launchButton(TBrushwick& m)
{
    return m.SpeedButton1;
}
TControl* reportButton(TBrushwick& m)
{
    return m.SpeedButton2;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DrawnStopTest,
    ::testing::Values(StopCase{"SpaceOnTheBannerOpensAbout", banner, ProbeKey::Space, Window::About, ProbeKey::Escape},
                      StopCase{"EnterOnTheBannerOpensAbout", banner, ProbeKey::Enter, Window::About, ProbeKey::Escape},
                      StopCase{"EnterOnTheReportButtonOpensTheReport", reportButton, ProbeKey::Enter, Window::Report,
                               ProbeKey::Escape},
                      StopCase{"EnterOnTheLaunchButtonAsksAndEnterSweeps", launchButton, ProbeKey::Enter,
                               Window::Warning, ProbeKey::Enter, true},
                      StopCase{"SpaceOnTheLaunchButtonAsksAndEscapeKeepsAll", launchButton, ProbeKey::Space,
                               Window::Warning, ProbeKey::Escape}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

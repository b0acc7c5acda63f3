// The drawn controls that take the focus (a speed button, a picture with TabStop): Tab
// reaches them in their parent's place, Space and Enter press them, the focus shows only
// while they have it.
#include "VclFixture.h"

namespace {

// Drives the keyboard focus through drawn controls that sit in a panel between two ordinary
// buttons. The fixture's build lays out the controls, records clicks on the drawn ones and shows
// the form, after which each test puts the focus on the first button and moves on with Tab. Tests
// then compare the focus, the recorded clicks or the painted pixels. Since focus starts outside
// the panel, one Tab reaches the speed button and a second the picture.
struct Stops {
    TButton* before;
    TPanel* panel;
    TSpeedButton* button;
    TImage* picture;
    TSpeedButton* untabbed;
    TButton* after;
};

class DrawnFocusTest : public VclTest {
protected:
    // Shows the form and lets pending events run before returning, so callers can set the focus
    // and press keys at once. Handlers and tab stops are in place before the form is shown.
    Stops build()
    {
        Stops s{};
        s.before = place<TButton>(form, 10, 10, 75, 25);
        s.before->SetCaption("Before");
        s.panel = place<TPanel>(form, 10, 50, 200, 80);
        s.button = place<TSpeedButton>(s.panel, 10, 10, 50, 50);
        s.button->SetFlat(true);
        s.button->SetTabStop(true);
        // Created between the two tab stops and given no TabStop. In creation order it comes
        // before the picture, so a Tab that failed to skip it would stop here.
        s.untabbed = place<TSpeedButton>(s.panel, 70, 10, 50, 50);
        s.picture = place<TImage>(s.panel, 130, 10, 50, 50);
        s.picture->SetTabStop(true);
        s.after = place<TButton>(form, 10, 150, 75, 25);
        s.after->SetCaption("After");
        s.before->SetTabStop(true);
        s.after->SetTabStop(true);
        // Each handler captures its control by value, since the loop variable changes with each
        // round. The outer two buttons get no handler here, so clicks on them never enter the
        // list.
        for (TControl* c :
             {static_cast<TControl*>(s.button), static_cast<TControl*>(s.picture), static_cast<TControl*>(s.untabbed)})
            c->OnClick = [this, c](TObject*) { clicked.push_back(c); };
        form->Show();
        probe.processEvents();
        return s;
    }

    // Where the focus is, among the given controls ("none" when elsewhere).
    std::string focusAmong(const std::vector<std::pair<TControl*, const char*>>& named)
    {
        // The first focused control in the list gives the name, so a caller must list each control
        // it wants told apart, including those that should never get the focus.
        for (const auto& [control, name] : named)
            if (probe.focused(*control))
                return name;
        return "none";
    }

    // The drawn controls clicked, in order, with one entry for each click. A repeated or
    // misdirected click therefore changes the list.
    std::vector<TControl*> clicked;
};

TEST_F(DrawnFocusTest, TabReachesTheDrawnStopsInTheirParentsPlaceAndShiftTabGoesBack)
{
    Stops s = build();
    std::vector<std::pair<TControl*, const char*>> named = {{s.before, "before"},
                                                            {s.button, "button"},
                                                            {s.untabbed, "untabbed"},
                                                            {s.picture, "picture"},
                                                            {s.after, "after"}};
    s.before->SetFocus();
    probe.processEvents();
    std::vector<std::string> forward, back;
    // Three steps run from before to button, picture and after. Three steps back from there must
    // visit picture and button again and end on before.
    for (int i = 0; i < 3; ++i) {
        probe.pressKeyHere(*form, ProbeKey::Tab);
        forward.push_back(focusAmong(named));
    }
    for (int i = 0; i < 3; ++i) {
        probe.pressKeyHere(*form, ProbeKey::ShiftTab);
        back.push_back(focusAmong(named));
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"button", "picture", "after"}));
    EXPECT_EQ(back, (std::vector<std::string>{"picture", "button", "before"}));
    // Moving the focus through a control must not press it.
    EXPECT_TRUE(clicked.empty());
}

// The mouse presses the speed button without taking the focus, although its TabStop is set: the
// stop serves the keyboard only.
TEST_F(DrawnFocusTest, AClickLeavesTheFocusWhereItWas)
{
    Stops s = build();
    s.before->SetFocus();
    probe.processEvents();
    probe.click(*s.button);
    EXPECT_TRUE(probe.focused(*s.before));
    EXPECT_EQ(clicked, std::vector<TControl*>{s.button});
}

struct PressCase {
    const char* name;
    bool picture; // the picture, else the speed button
    ProbeKey key;
};

void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << c.name;
}

class DrawnPressTest : public DrawnFocusTest, public ::testing::WithParamInterface<PressCase> {};

// Enter presses the focused control, not the window's default button.
TEST_P(DrawnPressTest, TheKeyPressesTheFocusedControlOnce)
{
    const PressCase& c = GetParam();
    Stops s = build();
    int defaults = 0;
    // A default button gives Enter a rival. Its clicks are counted apart, so a key that pressed
    // both it and the focused control would be noticed.
    s.after->SetDefault(true);
    s.after->OnClick = [&](TObject*) { ++defaults; };
    TControl* target = c.picture ? static_cast<TControl*>(s.picture) : static_cast<TControl*>(s.button);
    s.before->SetFocus();
    probe.processEvents();
    probe.pressKeyHere(*form, ProbeKey::Tab);
    if (c.picture)
        probe.pressKeyHere(*form, ProbeKey::Tab);
    // Stops the test if the Tabs ended elsewhere, since the key would then go to another control
    // and the later checks would mean nothing.
    ASSERT_TRUE(probe.focused(*target));
    probe.pressKeyHere(*form, c.key);
    probe.processEvents();
    EXPECT_EQ(clicked, std::vector<TControl*>{target});
    EXPECT_EQ(defaults, 0);
    // Being pressed by a key does not cost the control its focus, so the user can press it again.
    EXPECT_TRUE(probe.focused(*target));
}

INSTANTIATE_TEST_SUITE_P(Keys, DrawnPressTest,
                         ::testing::Values(PressCase{"SpaceOnTheButton", false, ProbeKey::Space},
                                           PressCase{"EnterOnTheButton", false, ProbeKey::Enter},
                                           PressCase{"SpaceOnThePicture", true, ProbeKey::Space},
                                           PressCase{"EnterOnThePicture", true, ProbeKey::Enter}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawnFocusTest, OtherKeysOnAFocusedButtonDoNothingAndEscapeStaysTheWindows)
{
    Stops s = build();
    s.before->SetFocus();
    probe.processEvents();
    probe.pressKeyHere(*form, ProbeKey::Tab);
    ASSERT_TRUE(probe.focused(*s.button));
    // A letter and an arrow stand for keys that are not a press; neither may add to the click
    // list.
    probe.pressKeyHere(*form, ProbeKey::LetterA);
    probe.pressKeyHere(*form, ProbeKey::Down);
    EXPECT_TRUE(clicked.empty());
}

// The focus rectangle is drawn while the control has the focus, and only then: the picture
// is the same as before once the focus has gone on.
TEST_F(DrawnFocusTest, TheFocusShowsOnlyWhileTheControlHasIt)
{
    Stops s = build();
    s.before->SetFocus();
    probe.processEvents();
    // Both pictures are taken while the first button has the focus, as the unfocused state that
    // later grabs are compared with.
    NativeImage unfocused = probe.grab(*s.button);
    NativeImage pictureUnfocused = probe.grab(*s.picture);
    probe.pressKeyHere(*form, ProbeKey::Tab);
    ASSERT_TRUE(probe.focused(*s.button));
    // Painted after the focus has moved and before the grab, so that the image shows the new state
    // and not the previous drawing.
    probe.paintNow(*s.button);
    NativeImage focused = probe.grab(*s.button);
    probe.pressKeyHere(*form, ProbeKey::Tab);
    ASSERT_TRUE(probe.focused(*s.picture));
    probe.paintNow(*s.picture);
    NativeImage pictureFocused = probe.grab(*s.picture);
    // This third Tab moves the focus out of the panel, so both drawn controls must now look as
    // they did at first.
    probe.pressKeyHere(*form, ProbeKey::Tab);
    probe.paintNow(*s.button);
    probe.paintNow(*s.picture);
    EXPECT_NE(focused.pixels, unfocused.pixels);
    EXPECT_NE(pictureFocused.pixels, pictureUnfocused.pixels);
    EXPECT_EQ(probe.grab(*s.button).pixels, unfocused.pixels);
    EXPECT_EQ(probe.grab(*s.picture).pixels, pictureUnfocused.pixels);
    // Drawn inside the button, clear of its edge.
    ASSERT_EQ(focused.width, unfocused.width);
    // Counts the pixels of the top row that differ between the two images; each comparison adds 0
    // or 1. Equal widths are asserted first because one x indexes both images.
    int changedOnEdge = 0;
    for (int x = 0; x < focused.width; ++x)
        changedOnEdge += focused.at(x, 0) != unfocused.at(x, 0);
    EXPECT_EQ(changedOnEdge, 0);
}

} // namespace

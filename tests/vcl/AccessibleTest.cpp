// The controls as a screen reader gets them, read through the platform's own interface:
// each its role and a name, the drawn buttons pressable, a label naming its control, a
// status line whose changes are told only when the control says so, and the warning box.
#include "VclFixture.h"

namespace {

// One row of the role table: make builds the control on the given form, expected is what the probe
// must read back. The test compares role, name, description and pressAction, so a label or focused
// value put in expected would check nothing.
struct RoleCase {
    const char* name;
    TControl* (*make)(TForm* form);
    NativeAccessible expected;
};

// GoogleTest finds this by argument lookup, so it must stay in RoleCase's namespace; a failing row
// then prints its name instead of the struct's bytes.
void PrintTo(const RoleCase& c, std::ostream* os)
{
    *os << c.name;
}

class AccessibleRoleTest : public VclTest, public ::testing::WithParamInterface<RoleCase> {};

// T must be constructible from the form, which also becomes the parent. Each control lands at
// 10,10, so two made on one form would overlap.
template <class T>
T* on(TForm* form, int width = 60, int height = 40)
{
    auto* control = new T(form);
    control->SetParent(form);
    control->SetBounds(10, 10, width, height);
    return control;
}

// No caption is set, so the expected name can come only from SetAccessibleName.
TControl* launchButton(TForm* form)
{
    auto* button = on<TSpeedButton>(form, 50, 50);
    button->SetFlat(true);
    button->SetAccessibleName("Launch The Brushwick");
    button->SetAccessibleDescription("Cleans the selected drive");
    return button;
}

// The row expects "OK": the ampersand marks the shortcut letter and must not reach the reader.
TControl* captionedButton(TForm* form)
{
    auto* button = on<TSpeedButton>(form);
    button->SetCaption("&OK");
    return button;
}

// Without a role an image reads as "graphic" (see picture); with this one the row also expects a
// press action, though no click handler is set.
TControl* bannerButton(TForm* form)
{
    auto* image = on<TImage>(form);
    image->SetAccessibleRole(vcl::AccessibleRole::PushButton);
    image->SetAccessibleName("About Brushwick");
    return image;
}

TControl* picture(TForm* form)
{
    return on<TImage>(form);
}

// Only the role is overridden; the expected name, path and all, has to come from the caption.
TControl* statusLine(TForm* form)
{
    auto* panel = on<TPanel>(form, 300, 18);
    panel->SetAccessibleRole(vcl::AccessibleRole::StatusBar);
    panel->SetCaption("C:\\old.bak");
    return panel;
}

TControl* panel(TForm* form)
{
    return on<TPanel>(form, 100, 50);
}

// Builds nothing: the row reads the form itself, whose caption is already "Contract".
TControl* theForm(TForm* form)
{
    return form;
}

TEST_P(AccessibleRoleTest, TheReaderGetsTheRoleAndTheNames)
{
    const RoleCase& c = GetParam();
    TControl* control = c.make(form);
    form->Show();
    probe.processEvents();
    NativeAccessible got = probe.accessible(*control);
    EXPECT_EQ(got.role, c.expected.role);
    EXPECT_EQ(got.name, c.expected.name);
    EXPECT_EQ(got.description, c.expected.description);
    EXPECT_EQ(got.pressAction, c.expected.pressAction);
}

// The last argument turns each name into part of a test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Controls, AccessibleRoleTest,
    ::testing::Values(RoleCase{"FlatButtonNamedAndDescribed",
                               launchButton,
                               {"push button", "Launch The Brushwick", "Cleans the selected drive", true}},
                      RoleCase{"ButtonNamedByItsCaption", captionedButton, {"push button", "OK", "", true}},
                      RoleCase{"PictureThatIsAButton", bannerButton, {"push button", "About Brushwick", "", true}},
                      RoleCase{"PlainPicture", picture, {"graphic", "", "", false}},
                      RoleCase{"StatusLineNamedByItsText", statusLine, {"status bar", "C:\\old.bak", "", false}},
                      RoleCase{"Panel", panel, {"pane", "", "", false}},
                      RoleCase{"FormIsAFrameNamedByItsCaption", theForm, {"frame", "Contract", "", false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VclTest, ALabelNamesTheControlItStandsFor)
{
    auto* label = place<TLabel>(form, 6, 12, 68, 13);
    label->SetCaption("Choose drive :");
    auto* combo = place<TCustomComboBox>(form, 77, 6, 182, 24);
    // The counter-check: no label points at this one, so its label must read empty although a
    // label stands on the same form.
    auto* unlabelled = place<TCustomComboBox>(form, 77, 40, 182, 24);
    label->SetFocusControl(combo);
    form->Show();
    probe.processEvents();
    combo->Items()->Add("Test drive (C:)");
    combo->SetItemIndex(0);
    NativeAccessible got = probe.accessible(*combo);
    EXPECT_EQ(got.role, "combo box");
    EXPECT_EQ(got.label, "Choose drive :");
    EXPECT_EQ(probe.accessible(*unlabelled).label, "");
    // Still so for a window made again (a list re-made keeps its items).
    combo->RecreateWnd();
    probe.processEvents();
    EXPECT_EQ(probe.accessible(*combo).label, "Choose drive :");
}

TEST_F(VclTest, AStatusLineTellsItsChangesOnlyWhenAnnounced)
{
    auto* line = place<TPanel>(form, 5, 5, 300, 18);
    line->SetAccessibleRole(vcl::AccessibleRole::StatusBar);
    form->Show();
    probe.processEvents();
    // Showing the form may raise notices of its own, so only the difference from here counts: 50
    // caption changes add none, AnnounceName adds exactly one.
    int before = probe.nameNotices(*line);
    for (int i = 0; i < 50; ++i)
        line->SetCaption("file " + std::to_string(i));
    EXPECT_EQ(probe.nameNotices(*line), before);
    EXPECT_EQ(probe.accessible(*line).name, "file 49");
    line->AnnounceName();
    EXPECT_EQ(probe.nameNotices(*line), before + 1);
}

TEST_F(VclTest, TheWarningBoxOpensOnItsDefaultButtonAndReadsItsTextAsItsDescription)
{
    form->Show();
    NativeAccessible box, focus;
    // Set up before WarningYesNo, which returns only once the box is closed. The callback reads
    // the box while it is open and presses Escape last; the results are kept outside it for the
    // checks below.
    probe.whenModal([&] {
        box = probe.accessibleModal();
        focus = probe.accessibleModalFocus();
        probe.pressOnModal(ProbeKey::Escape);
    });
    // Escape has to answer No even though the focus is on Yes, so the two checks together tell
    // cancelling from pressing the focused button.
    EXPECT_EQ(WarningYesNo("Warning", "All files will go.\rAre you agree ?"), mrNo);
    EXPECT_EQ(box.name, "Warning");
    // The two sentences are looked for separately, so the test does not depend on how the "\r"
    // between them is read out.
    EXPECT_NE(box.description.find("All files will go."), std::string::npos) << box.description;
    EXPECT_NE(box.description.find("Are you agree ?"), std::string::npos) << box.description;
    EXPECT_EQ(focus.role, "push button");
    EXPECT_EQ(focus.name, "Yes");
    EXPECT_TRUE(focus.focused);
}

} // namespace

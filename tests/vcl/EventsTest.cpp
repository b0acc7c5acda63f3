// A user action made natively reaches the handler; the same change from code raises none.
#include "VclFixture.h"

#include <stdexcept>

namespace {

// Makes clicks and key presses through the native controls and checks that handlers run the right
// number of times, in the right order and with the state already updated. The parameterised click
// tests build one control per kind through a shared factory, so each kind meets the same checks
// enabled and disabled. The last tests let a handler throw and follow the exception to the error
// box, first answered by the recorder and then by a real key.
template <class T>
struct Clicked {
    static TControl* make(TForm* form, std::function<void()> onClick)
    {
        auto* control = new T(form);
        control->SetParent(form);
        control->SetBounds(20, 20, 80, 30);
        // The callback is copied into the handler because the parameter ends when make returns,
        // while the control lives on. What the callback itself captures by reference must still be
        // alive at the click.
        control->OnClick = [onClick](TObject*) { onClick(); };
        return control;
    }
};

struct ClickCase {
    const char* name;
    // A plain function pointer, so that a table row can name the factory for its control type
    // without making a control before the test runs.
    TControl* (*make)(TForm*, std::function<void()>);
};

void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClickTest : public VclTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, NativeClickReachesOnClickOnce)
{
    int clicks = 0;
    TControl* control = GetParam().make(form, [&] { ++clicks; });
    form->Show();
    probe.click(*control);
    EXPECT_EQ(clicks, 1);
}

TEST_P(ClickTest, DisabledControlIgnoresTheClick)
{
    int clicks = 0;
    TControl* control = GetParam().make(form, [&] { ++clicks; });
    // Disabled before the form is shown, so the native control must take this state over when it
    // is made.
    control->SetEnabled(false);
    form->Show();
    probe.click(*control);
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Controls, ClickTest,
                         ::testing::Values(ClickCase{"Button", &Clicked<TButton>::make},
                                           ClickCase{"CheckBox", &Clicked<TCheckBox>::make},
                                           ClickCase{"SpeedButton", &Clicked<TSpeedButton>::make},
                                           ClickCase{"Image", &Clicked<TImage>::make}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VclTest, UserClickOnCheckBoxTogglesCheckedBeforeOnClick)
{
    auto* box = place<TCheckBox>(form, 10, 10, 100, 17);
    box->SetCaption("Backups");
    // Holds what the handler saw at each click. True then false proves that the box had toggled
    // before each call, and that each click called once.
    std::vector<bool> seen;
    box->OnClick = [&](TObject*) { seen.push_back(box->Checked()); };
    form->Show();
    probe.click(*box);
    probe.click(*box);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(probe.checked(*box));
}

TEST_F(VclTest, SpaceOnFocusedCheckBoxToggles)
{
    auto* box = place<TCheckBox>(form, 10, 10, 100, 17);
    form->Show();
    probe.pressKey(*box, ProbeKey::Space);
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(probe.checked(*box));
}

TEST_F(VclTest, AltLetterPressesTheButtonOfThatMnemonic)
{
    auto* all = place<TButton>(form, 15, 146, 40, 20);
    all->SetCaption("&All");
    auto* none = place<TButton>(form, 70, 146, 40, 20);
    none->SetCaption("&None");
    // One string for both buttons keeps the order too: Alt+N then Alt+A must give "NA".
    std::string pressed;
    all->OnClick = [&](TObject*) { pressed += "A"; };
    none->OnClick = [&](TObject*) { pressed += "N"; };
    form->Show();
    probe.pressAlt(*form, 'n');
    probe.pressAlt(*form, 'a');
    EXPECT_EQ(pressed, "NA");
}

TEST_F(VclTest, TabAndShiftTabFollowTheTabOrderAcrossContainers)
{
    // The main window's odd order: inside the group, Button3 and Button4 come before
    // CheckBox12, then the second column backwards.
    auto* group = place<TGroupBox>(form, 10, 10, 300, 200);
    auto* first = place<TCheckBox>(group, 15, 17, 45, 17);
    auto* second = place<TCheckBox>(group, 98, 17, 45, 17);
    auto* button = place<TButton>(group, 15, 146, 40, 20);
    auto* outside = place<TButton>(form, 10, 250, 60, 20);
    // Creation gives first, second and button the places 0, 1 and 2. Moving button to 1 pushes
    // second to 2, which the last two checks confirm.
    button->SetTabOrder(1); // first, button, second
    form->Show();
    first->SetFocus();
    probe.processEvents();
    ASSERT_TRUE(probe.focused(*first));
    probe.pressKey(*first, ProbeKey::Tab);
    EXPECT_TRUE(probe.focused(*button));
    probe.pressKey(*button, ProbeKey::Tab);
    EXPECT_TRUE(probe.focused(*second));
    // From the group's last stop, Tab leaves the group for the next control on the form.
    probe.pressKey(*second, ProbeKey::Tab);
    EXPECT_TRUE(probe.focused(*outside));
    // Going back enters the group at its last stop in tab order, which is second and not the
    // button created after it.
    probe.pressKey(*outside, ProbeKey::ShiftTab);
    EXPECT_TRUE(probe.focused(*second));
    EXPECT_EQ(button->TabOrder(), 1);
    EXPECT_EQ(second->TabOrder(), 2);
}

TEST_F(VclTest, ExceptionInHandlerReachesTheErrorBoxAndTheProgramGoesOn)
{
    Application->SetTitle("Brushwick");
    auto* button = place<TButton>(form, 10, 10, 80, 25);
    int after = 0;
    bool fail = true;
    button->OnClick = [&](TObject*) {
        if (fail)
            throw std::runtime_error("Access denied");
        ++after;
    };
    form->Show();
    // The answer must be set before the click, because the box opens while the click is being
    // handled; with an answer waiting, no native box appears.
    box_recorder::setNextAnswer(mrOk);
    probe.click(*button);
    auto box = box_recorder::takeLastBox();
    // An assertion, not an expectation, since the lines below read through the optional.
    ASSERT_TRUE(box.has_value());
    EXPECT_TRUE(box->error);
    EXPECT_EQ(box->caption, "Brushwick");
    EXPECT_EQ(box->text, "Access denied");

    // The same button is clicked again with the throw switched off, to show that an exception
    // neither detaches the handler nor stops later events.
    fail = false;
    probe.click(*button);
    EXPECT_EQ(after, 1);
    // The first box was already taken, so anything found here would come from the second click.
    EXPECT_FALSE(box_recorder::takeLastBox().has_value());
}

TEST_F(VclTest, ErrorBoxIsTheNativeOneAndOkEndsIt)
{
    Application->SetTitle("Brushwick");
    auto* button = place<TButton>(form, 10, 10, 80, 25);
    button->OnClick = [](TObject*) { throw std::runtime_error("Disk not ready"); };
    form->Show();
    std::string shown;
    // No answer is set, so the native box opens and waits. This callback reads it and presses
    // Enter while the click below is still in progress; without that the click would not return.
    probe.whenModal([&] {
        shown = probe.modalText();
        probe.pressOnModal(ProbeKey::Enter);
    });
    probe.click(*button);
    EXPECT_EQ(shown, "Disk not ready");
}

} // namespace

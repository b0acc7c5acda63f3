// Enter and Escape in a window: the default and the cancel button, from any control
// that does not take the key itself.
#include "VclFixture.h"

namespace {

struct DialogKeyCase {
    const char* name;
    const char* focus;   // "box", "list", "cancel"
    ProbeKey key;
    const char* clicked;  // "ok", "cancel" or ""
    bool okEnabled = true;
};

void PrintTo(const DialogKeyCase& c, std::ostream* os) { *os << c.name; }

class DialogKeyTest : public VclTest, public ::testing::WithParamInterface<DialogKeyCase> {};

TEST_P(DialogKeyTest, ClicksTheDefaultOrCancelButton)
{
    const DialogKeyCase& c = GetParam();
    // The buttons sit in a panel: they are found anywhere in the window.
    auto* panel = place<TPanel>(form, 0, 200, 400, 60);
    auto* ok = place<TButton>(panel, 10, 10, 75, 25);
    auto* cancel = place<TButton>(panel, 100, 10, 75, 25);
    auto* box = place<TCheckBox>(form, 10, 10, 120, 17);
    auto* list = place<TListBox>(form, 10, 40, 200, 100);
    ok->SetDefault(true);
    cancel->SetCancel(true);
    ok->SetEnabled(c.okEnabled);
    std::string clicked;
    ok->OnClick = [&](TObject*) { clicked += "ok"; };
    cancel->OnClick = [&](TObject*) { clicked += "cancel"; };
    list->Items()->Add("one");
    form->Show();
    probe.processEvents();
    TWinControl* target = std::string(c.focus) == "box" ? static_cast<TWinControl*>(box)
                          : std::string(c.focus) == "list" ? static_cast<TWinControl*>(list)
                                                           : static_cast<TWinControl*>(cancel);
    probe.pressKey(*target, c.key);
    EXPECT_EQ(clicked, c.clicked);
    EXPECT_FALSE(box->Checked());
}

INSTANTIATE_TEST_SUITE_P(Forms, DialogKeyTest,
                         ::testing::Values(DialogKeyCase{"EnterOnACheckBox", "box", ProbeKey::Enter, "ok"},
                                           DialogKeyCase{"EnterInAList", "list", ProbeKey::Enter, "ok"},
                                           DialogKeyCase{"EscapeOnACheckBox", "box", ProbeKey::Escape, "cancel"},
                                           DialogKeyCase{"EscapeInAList", "list", ProbeKey::Escape, "cancel"},
                                           DialogKeyCase{"EnterWithTheDefaultDisabled", "box", ProbeKey::Enter, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VclTest, WithoutDefaultOrCancelButtonsEnterAndEscapeClickNothing)
{
    auto* button = place<TButton>(form, 10, 100, 75, 25);
    auto* box = place<TCheckBox>(form, 10, 10, 120, 17);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    probe.pressKey(*box, ProbeKey::Enter);
    probe.pressKey(*box, ProbeKey::Escape);
    EXPECT_EQ(clicks, 0);
}

} // namespace

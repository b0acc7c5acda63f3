// Enter and Escape in a window: the default and the cancel button, from any control
// that does not take the key itself.
#include "VclFixture.h"

namespace {

// Sends real Enter and Escape keys to ordinary and modal windows and checks which button is
// clicked or how the window ends. Each table row names the control to start from, the key and the
// expected outcome, and the test builds the same small form for each row. The modal cases queue
// their key press before the window opens, because ShowModal returns only once the window has
// closed.
struct DialogKeyCase {
    const char* name;
    const char* focus; // "box", "list", "cancel"
    ProbeKey key;
    const char* clicked; // "ok", "cancel" or ""
    // The last member, with a default, so that only the row with a disabled button has to spell it
    // out.
    bool okEnabled = true;
};

void PrintTo(const DialogKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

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
    // Handlers append instead of setting a flag, so a button clicked twice would give "okok" and
    // fail, as would a click on both buttons.
    std::string clicked;
    ok->OnClick = [&](TObject*) { clicked += "ok"; };
    cancel->OnClick = [&](TObject*) { clicked += "cancel"; };
    list->Items()->Add("one");
    form->Show();
    probe.processEvents();
    // The casts give all branches of the conditional one common pointer type. Any focus name other
    // than "box" or "list" selects the cancel button.
    TWinControl* target = std::string(c.focus) == "box"    ? static_cast<TWinControl*>(box)
                          : std::string(c.focus) == "list" ? static_cast<TWinControl*>(list)
                                                           : static_cast<TWinControl*>(cancel);
    probe.pressKey(*target, c.key);
    EXPECT_EQ(clicked, c.clicked);
    // Enter and Escape must pass the check box by: a key that clicked the button and also toggled
    // the box would fail here.
    EXPECT_FALSE(box->Checked());
}

INSTANTIATE_TEST_SUITE_P(Forms, DialogKeyTest,
                         ::testing::Values(DialogKeyCase{"EnterOnACheckBox", "box", ProbeKey::Enter, "ok"},
                                           DialogKeyCase{"EnterInAList", "list", ProbeKey::Enter, "ok"},
                                           DialogKeyCase{"EscapeOnACheckBox", "box", ProbeKey::Escape, "cancel"},
                                           DialogKeyCase{"EscapeInAList", "list", ProbeKey::Escape, "cancel"},
                                           DialogKeyCase{"EnterWithTheDefaultDisabled", "box", ProbeKey::Enter, "",
                                                         false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The button here is neither default nor cancel and does not have the focus, so neither key may
// reach it.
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
    EXPECT_TRUE(probe.visible(*form)); // a window shown without waiting is no dialog
}

struct ModalEscapeCase {
    const char* name;
    const char* content; // "list", "flat" (nothing that takes the focus), "cancel"
    // What ShowModal must return: mrCancel when Escape itself closes the window, mrOk when the
    // cancel button's handler has set the result.
    int result;
};

void PrintTo(const ModalEscapeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModalEscapeTest : public VclTest, public ::testing::WithParamInterface<ModalEscapeCase> {};

// Escape in a window shown modally closes it, as a dialog does, unless a cancel button
// takes it.
TEST_P(ModalEscapeTest, EscapeEndsTheModalWindow)
{
    const ModalEscapeCase& c = GetParam();
    form->Show();
    TForm modal(nullptr);
    modal.SetClientSize(300, 200);
    // Stays null for "flat" and "cancel", where the test sets no focus before the key is pressed.
    TWinControl* focus = nullptr;
    std::string content = c.content;
    if (content == "list") {
        auto* list = new TListBox(&modal);
        list->SetParent(&modal);
        list->SetAlign(TAlign::alClient);
        list->Items()->Add("one");
        focus = list;
    } else if (content == "flat") {
        // A speed button whose TabStop is not set, so the modal window has no control to take the
        // key, and Escape must still work.
        auto* ok = new TSpeedButton(&modal);
        ok->SetParent(&modal);
        ok->SetBounds(132, 57, 52, 66);
        ok->SetCaption("OK");
    } else {
        auto* cancel = new TButton(&modal);
        cancel->SetParent(&modal);
        cancel->SetBounds(10, 10, 75, 25);
        cancel->SetCancel(true);
        // The handler sets mrOk on purpose: mrCancel would look the same as the window closing by
        // itself, and the test could not tell whether the button had been clicked.
        cancel->OnClick = [&](TObject*) { modal.SetModalResult(mrOk); };
    }
    // Registered before ShowModal, which blocks. The lambda captures by reference, which holds
    // because the locals it uses live until ShowModal has returned.
    probe.whenModal([&] {
        if (focus)
            focus->SetFocus();
        probe.pressOnModal(ProbeKey::Escape);
    });
    EXPECT_EQ(modal.ShowModal(), c.result);
    EXPECT_FALSE(probe.visible(modal));
    // The form behind must accept input again once the modal window has gone.
    EXPECT_TRUE(probe.enabled(*form));
}

INSTANTIATE_TEST_SUITE_P(Forms, ModalEscapeTest,
                         ::testing::Values(ModalEscapeCase{"FromAList", "list", mrCancel},
                                           ModalEscapeCase{"WithNothingFocusable", "flat", mrCancel},
                                           ModalEscapeCase{"TheCancelButtonFirst", "cancel", mrOk}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

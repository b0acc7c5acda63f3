// Busy sections: while the program works without its event loop, what the user and the
// system ask waits, in order, until the work is done; the windows still repaint.
#include "VclFixture.h"

namespace {

// Native clicks and a close request arrive while a busy section is open, and the handlers log or
// count their calls, so held input can be told from delivered input. A section opens with a
// TBusySection's scope or with BeginBusy and ends with that scope or with EndBusy. Sections nest,
// and what was held is released only when the outermost one ends. Outside a section a click acts
// at once, even after Update and KeepAlive.
TEST_F(VclTest, ClicksAndCloseRequestsWaitForTheBusySectionToEnd)
{
    auto* button = place<TButton>(form, 10, 10, 80, 25);
    auto* box = place<TCheckBox>(form, 10, 50, 120, 17);
    std::vector<std::string> acted;
    button->OnClick = [&](TObject*) { acted.push_back("button"); };
    box->OnClick = [&](TObject*) { acted.push_back(box->Checked() ? "checked" : "unchecked"); };
    form->OnCloseQuery = [&](TObject*, bool& canClose) {
        acted.push_back("close query");
        // Refusing the close keeps the form open, so the request leaves nothing but its log entry.
        canClose = false;
    };
    form->Show();
    probe.processEvents();
    {
        TBusySection busy;
        probe.click(*button);
        probe.click(*box);
        probe.requestClose(*form);
        // KeepAlive must not deliver what is held: the log is still empty and the box unchecked
        // after it.
        Application->KeepAlive();
        EXPECT_TRUE(acted.empty());
        EXPECT_FALSE(box->Checked());
        EXPECT_TRUE(probe.visible(*form));
    }
    probe.processEvents();
    EXPECT_EQ(acted, (std::vector<std::string>{"button", "checked", "close query"}));
    EXPECT_TRUE(box->Checked());
}

TEST_F(VclTest, SectionsNestAndWhatIsHeldForAGoneControlIsDropped)
{
    auto* button = place<TButton>(form, 10, 10, 80, 25);
    auto* gone = place<TButton>(form, 10, 40, 80, 25);
    int clicks = 0, goneClicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    gone->OnClick = [&](TObject*) { ++goneClicks; };
    form->Show();
    probe.processEvents();
    Application->BeginBusy();
    {
        TBusySection inner;
        probe.click(*button);
        probe.click(*gone);
    }
    EXPECT_TRUE(Application->Busy());
    EXPECT_EQ(clicks, 0);
    // Its click is still held here; releasing it later would call into a freed control.
    delete gone;
    // The inner scope ended with the outer section open, so this end releases the click, before
    // EndBusy returns.
    Application->EndBusy();
    EXPECT_FALSE(Application->Busy());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(goneClicks, 0);
}

TEST_F(VclTest, UpdateAndKeepAliveOutsideASectionLeaveTheProgramNotBusy)
{
    auto* button = place<TButton>(form, 10, 10, 80, 25);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    form->Update();
    Application->KeepAlive();
    EXPECT_FALSE(Application->Busy());
    probe.click(*button);
    EXPECT_EQ(clicks, 1);
}

} // namespace

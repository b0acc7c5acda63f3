// Focus, key, double-click and drop-down events as the user's real input raises them.
#include "VclFixture.h"

namespace {

TEST_F(VclTest, EnterAndExitFollowTheFocusBetweenControls)
{
    auto* first = place<TCheckBox>(form, 10, 10, 120, 17);
    auto* second = place<TCheckBox>(form, 10, 40, 120, 17);
    first->SetTabStop(true);
    second->SetTabStop(true);
    std::vector<std::string> events;
    first->OnEnter = [&](TObject*) { events.push_back("enter first"); };
    first->OnExit = [&](TObject*) { events.push_back("exit first"); };
    second->OnEnter = [&](TObject*) { events.push_back("enter second"); };
    second->OnExit = [&](TObject*) { events.push_back("exit second"); };
    form->Show();
    // Focus is put on the first box and the queue drained before the log is cleared, so an "enter
    // first" from this set-up can't get into the comparison below.
    first->SetFocus();
    probe.processEvents();
    events.clear();
    probe.pressKey(*first, ProbeKey::Tab);
    EXPECT_TRUE(probe.focused(*second));
    // Comparing the whole vector checks the order as well as the set: the box losing the focus
    // hears of it before the one gaining it.
    EXPECT_EQ(events, (std::vector<std::string>{"exit first", "enter second"}));
}

TEST_F(VclTest, KeyEventsReachTheFocusedControlAndAZeroKeyIsTakenFromIt)
{
    auto* list = place<TListBox>(form, 10, 10, 200, 100);
    list->Items()->Add("one");
    list->Items()->Add("two");
    list->Items()->Add("three");
    std::vector<std::uint16_t> downs, ups;
    std::string typed;
    bool swallow = false;
    // The key comes by reference, so writing 0 to it here takes the key away before the list acts
    // on it; the code is recorded first, whatever happens to it.
    list->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) {
        downs.push_back(key);
        if (swallow)
            key = 0;
    };
    list->OnKeyUp = [&](TObject*, std::uint16_t& key, TShiftState) { ups.push_back(key); };
    list->OnKeyPress = [&](TObject*, std::string& key) { typed += key; };
    form->Show();
    list->SetItemIndex(0);
    probe.pressKey(*list, ProbeKey::Down);
    // 0x28 is the Windows virtual-key code of the Down arrow; one press gives one down and one up,
    // and moves the selection from 0 to 1.
    EXPECT_EQ(downs, (std::vector<std::uint16_t>{0x28}));
    EXPECT_EQ(ups, (std::vector<std::uint16_t>{0x28}));
    EXPECT_EQ(list->ItemIndex(), 1);

    swallow = true;
    probe.pressKey(*list, ProbeKey::Down);
    EXPECT_EQ(list->ItemIndex(), 1); // the list never saw it

    swallow = false;
    probe.pressKey(*list, ProbeKey::LetterA);
    // The string gathers key presses from the whole test, so "a" alone also shows that the three
    // Down presses raised no OnKeyPress.
    EXPECT_EQ(typed, "a");
}

TEST_F(VclTest, DoubleClickRaisesOnDblClick)
{
    auto* panel = place<TPanel>(form, 10, 10, 100, 50);
    auto* image = place<TImage>(form, 10, 80, 40, 40);
    auto* list = place<TListBox>(form, 120, 10, 150, 100); // its rows, not its frame
    list->Items()->Add("one");
    int panelDoubles = 0, imageDoubles = 0, listDoubles = 0;
    panel->OnDblClick = [&](TObject*) { ++panelDoubles; };
    image->OnDblClick = [&](TObject*) { ++imageDoubles; };
    list->OnDblClick = [&](TObject*) { ++listDoubles; };
    form->Show();
    probe.doubleClick(*panel);
    probe.doubleClick(*image);
    probe.doubleClick(*list);
    // The counts are read after all three double-clicks, so a 1 in each also rules out one
    // control's double-click reaching another's handler.
    EXPECT_EQ(panelDoubles, 1);
    EXPECT_EQ(imageDoubles, 1);
    EXPECT_EQ(listDoubles, 1);
}

TEST_F(VclTest, ComboBoxRaisesDropDownAndClickBeforeChange)
{
    auto* combo = place<TCustomComboBox>(form, 10, 10, 150, 24);
    combo->Items()->Add("first");
    combo->Items()->Add("second");
    std::vector<std::string> events;
    combo->OnDropDown = [&](TObject*) { events.push_back("drop down"); };
    // The index is read while the handler runs, so "click 1" below proves that the new choice is
    // already in place when OnClick is raised.
    combo->OnClick = [&](TObject*) { events.push_back("click " + std::to_string(combo->ItemIndex())); };
    combo->OnChange = [&](TObject*) { events.push_back("change"); };
    form->Show();
    combo->SetItemIndex(0); // from code: nothing
    EXPECT_TRUE(events.empty());
    probe.pickComboItem(*combo, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"drop down", "click 1", "change"}));
}

} // namespace

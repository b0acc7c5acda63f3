// The list box: its order, its items across a re-created window, a million lines, and a
// scroll thumb dragged to the end of more rows than 16 bits count.
#include "VclFixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class ListBoxTest : public VclTest {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        list = place<TListBox>(form, 0, 0, 400, 229);
        list->SetSorted(true);
        list->Font()->SetName("Courier New");
        list->Font()->SetHeight(-11);
        list->SetItemHeight(14);
    }

    std::vector<std::string> nativeLines()
    {
        std::vector<std::string> lines;
        int n = probe.listCount(*list);
        for (int i = 0; i < n; ++i)
            lines.push_back(probe.listText(*list, i));
        return lines;
    }

    TListBox* list = nullptr;
};

TEST_F(ListBoxTest, SortsPathsWithoutRegardToCase)
{
    for (const char* line : {"C:\\B\\y.tmp", "C:\\a\\x.tmp", "C:\\A\\w.bak", "C:\\_old\\z.tmp"})
        list->Items()->Add(line);
    form->Show();
    std::vector<std::string> lines = nativeLines();
    ASSERT_EQ(lines.size(), 4u);
    auto at = [&](const char* s) { return std::find(lines.begin(), lines.end(), s) - lines.begin(); };
    EXPECT_LT(at("C:\\a\\x.tmp"), at("C:\\B\\y.tmp"));
    EXPECT_LT(at("C:\\A\\w.bak"), at("C:\\a\\x.tmp"));
    // "_" before the letters, as the platform's list orders it.
    EXPECT_EQ(at("C:\\_old\\z.tmp"), 0);
    EXPECT_EQ(list->Items()->Strings(0), lines[0]);
}

TEST_F(ListBoxTest, LinesAddedWhileShownAreSortedIn)
{
    form->Show();
    list->Items()->Add("C:\\m.tmp");
    EXPECT_EQ(nativeLines(), (std::vector<std::string>{"C:\\m.tmp"}));
    list->Items()->Add("C:\\b.tmp");
    list->Items()->Add("C:\\Z.tmp");
    EXPECT_EQ(nativeLines(), (std::vector<std::string>{"C:\\b.tmp", "C:\\m.tmp", "C:\\Z.tmp"}));
    list->Clear();
    EXPECT_EQ(probe.listCount(*list), 0);
}

TEST_F(ListBoxTest, UnsortedListKeepsTheOrderOfAdding)
{
    list->SetSorted(false);
    list->Items()->Add("b");
    list->Items()->Add("a");
    form->Show();
    EXPECT_EQ(nativeLines(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(ListBoxTest, ItemIndexFromCodeAndFromTheUser)
{
    list->SetBounds(0, 0, 400, 236); // the middle is in row 8: (118 - frame) / 14
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    for (int i = 19; i >= 0; --i)
        list->Items()->Add("line " + std::string(i < 10 ? "0" : "") + std::to_string(i));
    form->Show();
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetItemIndex(3);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(clicks, 0);   // from code
    list->SetItemIndex(20); // past the end: none
    EXPECT_EQ(list->ItemIndex(), -1);

    probe.click(*list);
    EXPECT_EQ(list->ItemIndex(), 8);
    EXPECT_EQ(list->Items()->Strings(8), "line 08");
    EXPECT_EQ(clicks, 1);

    list->Clear();
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAsThePlatformsListDoes)
{
    // 229 pixels high: sixteen whole rows of 14 inside the frame.
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    for (int i = 0; i < 100; ++i)
        list->Items()->Add("line " + std::string(i < 10 ? "0" : "") + std::to_string(i));
    form->Show();
    list->SetItemIndex(0);
    struct Step {
        ProbeKey key;
        int index;
        int top;
    };
    const Step steps[] = {
        {ProbeKey::Down, 1, 0},       {ProbeKey::Up, 0, 0},
        {ProbeKey::Up, 0, 0}, // the first row: nowhere to go, still a choice
        {ProbeKey::End, 99, 84},      {ProbeKey::Home, 0, 0},
        {ProbeKey::PageDown, 15, 0},  // to the last row in view
        {ProbeKey::PageDown, 30, 15}, // and a page on from there
        {ProbeKey::PageUp, 15, 15},   // to the first row in view
        {ProbeKey::PageUp, 0, 0},
    };
    int keys = 0;
    for (const Step& step : steps) {
        probe.pressKey(*list, step.key);
        ++keys;
        EXPECT_EQ(list->ItemIndex(), step.index) << "after key " << int(step.key);
        EXPECT_EQ(list->TopIndex(), step.top) << "after key " << int(step.key);
        EXPECT_EQ(clicks, keys) << "after key " << int(step.key); // each key, as the platform's list tells it
    }
}

TEST_F(ListBoxTest, TheSelectedIndexStaysWhileLinesAreAdded)
{
    for (int i = 0; i < 5; ++i)
        list->Items()->Add("line " + std::to_string(i));
    form->Show();
    probe.processEvents();
    list->SetItemIndex(2);
    list->Items()->Add("line 9");
    probe.processEvents();
    EXPECT_EQ(probe.listCount(*list), 6);
    EXPECT_EQ(list->ItemIndex(), 2);
}

TEST_F(ListBoxTest, RowsAreDrawnInTheListsColourAndTheSelectedOneHighlighted)
{
    list->SetColor(RGBColor(0xFF, 0xFF, 0xC0));
    for (const char* line : {"a", "b", "c"})
        list->Items()->Add(line);
    list->SetItemIndex(1);
    form->Show();
    probe.processEvents();
    NativeImage shot = probe.grab(*list);
    double s = probe.deviceScale();
    // Right of the short texts, in the middle of each row, and below the last row.
    int x = shot.width - int(20 * s);
    auto rowMiddle = [&](int row) { return int((3 + 14 * row + 7) * s); };
    const std::uint32_t yellow = 0xFFFFC0;
    EXPECT_EQ(shot.rgb(x, rowMiddle(0)), yellow);
    EXPECT_NE(shot.rgb(x, rowMiddle(1)), yellow); // the selection spans the row
    EXPECT_EQ(shot.rgb(x, rowMiddle(2)), yellow);
    EXPECT_EQ(shot.rgb(x, rowMiddle(6)), yellow);
    EXPECT_EQ(shot.rgb(int(4 * s), rowMiddle(6)), yellow);
}

TEST_F(ListBoxTest, ItemHeightShowsOnTheNativeList)
{
    list->Items()->Add("C:\\x.tmp");
    form->Show();
    EXPECT_EQ(probe.listItemHeight(*list), 14);
    NativeFont font = probe.font(*list);
    EXPECT_TRUE(font.fixedPitch) << font.family;
}

TEST_F(ListBoxTest, AskingForItemsMakesTheWindow)
{
    EXPECT_FALSE(list->HandleAllocated());
    EXPECT_EQ(list->Items()->Count(), 0);
    EXPECT_TRUE(list->HandleAllocated());
    EXPECT_TRUE(form->HandleAllocated());
}

TEST_F(ListBoxTest, RecreateWndKeepsTheItems)
{
    list->Items()->Add("C:\\B\\y.tmp");
    list->Items()->Add("C:\\a\\x.tmp");
    form->Show();
    std::uintptr_t before = list->Handle();
    list->RecreateWnd();
    EXPECT_NE(list->Handle(), 0u);
    (void)before; // a new window may reuse the old one's address
    EXPECT_EQ(nativeLines(), (std::vector<std::string>{"C:\\a\\x.tmp", "C:\\B\\y.tmp"}));
    EXPECT_EQ(probe.listItemHeight(*list), 14);
}

TEST_F(ListBoxTest, AMillionLinesAreAddedWithoutRebuildingTheNativeListPerLine)
{
    form->Show();
    probe.processEvents();
    int refreshesBefore = probe.listRefreshes(*list);
    const int n = 1000000;
    for (int i = 0; i < n; ++i) {
        // Descending keys: the worst case for an insertion into a sorted array.
        char line[64];
        std::snprintf(line, sizeof line, "C:\\dir\\file%07d.tmp", n - 1 - i);
        list->Items()->Add(line);
    }
    // A sweep runs no event loop: the native list was told at most once.
    EXPECT_LE(probe.listRefreshes(*list) - refreshesBefore, 1);
    list->Repaint();
    EXPECT_EQ(probe.listCount(*list), n);
    EXPECT_EQ(probe.listText(*list, 0), "C:\\dir\\file0000000.tmp");
    EXPECT_EQ(probe.listText(*list, n - 1), "C:\\dir\\file0999999.tmp");
    list->SetTopIndex(500000);
    EXPECT_EQ(probe.listTopIndex(*list), 500000);
    EXPECT_LE(probe.listRefreshes(*list) - refreshesBefore, 1);
}

TEST_F(ListBoxTest, DraggingTheThumbPastSixtyFiveThousandRowsReachesTheEnd)
{
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "C:\\f%06d.tmp", i);
        list->Items()->Add(line);
    }
    form->Show();
    probe.processEvents();
    probe.dragListThumbToEnd(*list);
    // Far into the list: a scroll position of 16 bits (Win32's WM_VSCROLL) would have
    // wrapped it to the start.
    EXPECT_GT(probe.listTopIndex(*list), n * 3 / 4);
}

} // namespace

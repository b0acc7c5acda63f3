// The owner-drawn combo box base: the painter is asked for every visible item with the
// right rectangle, a user pick raises the change notification, code does not.
#include "VclFixture.h"

#include <map>

namespace {

// Records what the control's hooks are called with and how often. Each override also calls the
// base, so the behaviour under test stays the base's own.
class PaintedCombo : public TCustomComboBox {
public:
    explicit PaintedCombo(TComponent* owner)
        : TCustomComboBox(owner)
    {
        SetStyle(TComboBoxStyle::csOwnerDrawFixed);
        SetItemHeight(18);
    }

    struct Painted {
        TRect rect;
        TOwnerDrawState state = 0;
        TColor brush = 0;
    };
    std::map<int, Painted> listPaints; // by item, the rows of the open list
    // Paints of the closed field, kept apart from listPaints because their rectangle is not a list
    // row's.
    int editPaints = 0;
    int changes = 0;
    int fontChanges = 0;
    int windowsMade = 0;

protected:
    // The brush is read before the base draws, so it is the colour the painter was handed.
    // Painting a row again overwrites its entry: the map's size counts distinct items, not paints.
    void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override
    {
        if (state & vcl::odComboBoxEdit)
            ++editPaints;
        else
            listPaints[index] = {rect, state, Canvas()->Brush()->Color()};
        TCustomComboBox::DrawItem(index, rect, state);
    }
    void Change() override
    {
        ++changes;
        TCustomComboBox::Change();
    }
    void FontChanged() override
    {
        TCustomComboBox::FontChanged();
        ++fontChanges;
    }
    void CreateWnd() override
    {
        TCustomComboBox::CreateWnd();
        ++windowsMade; // after the base, on the new window
    }
};

class ComboBoxTest : public VclTest {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        combo = new PaintedCombo(form);
        combo->SetParent(form);
        combo->SetBounds(77, 6, 182, 24);
    }

    // fill(3) gives "Drive A" with 100, "Drive B" with 101 and "Drive C" with 102. Items() makes
    // the window if there is none, so this does so even before the form is shown.
    void fill(int n)
    {
        for (int i = 0; i < n; ++i)
            combo->Items()->AddObject("Drive " + std::string(1, char('A' + i)), 100 + i);
    }

    PaintedCombo* combo = nullptr;
};

TEST_F(ComboBoxTest, ItemsWithTheirIntegersReachTheNativeList)
{
    fill(3);
    form->Show();
    EXPECT_EQ(probe.comboCount(*combo), 3);
    EXPECT_EQ(probe.comboText(*combo, 1), "Drive B");
    EXPECT_EQ(combo->Items()->Objects(2), 102);
    EXPECT_EQ(probe.comboIndex(*combo), -1); // nothing selected until asked
}

// Items() needs a native list and so makes the window early; showing the form must then use that
// window, or windowsMade would reach 2.
TEST_F(ComboBoxTest, AskingForItemsMakesTheWindowOnce)
{
    EXPECT_FALSE(combo->HandleAllocated());
    EXPECT_EQ(combo->Items()->Count(), 0);
    EXPECT_TRUE(combo->HandleAllocated());
    EXPECT_EQ(combo->windowsMade, 1);
    form->Show();
    EXPECT_EQ(combo->windowsMade, 1);
}

// Built on VclTest so that no combo exists before the form is shown. With a visible parent,
// SetParent alone must make the window, before Items() is touched.
TEST_F(VclTest, ComboPutOnAShownFormMakesItsWindowThroughCreateWnd)
{
    form->Show();
    auto* late = new PaintedCombo(form);
    late->SetParent(form);
    EXPECT_TRUE(late->HandleAllocated());
    EXPECT_EQ(late->windowsMade, 1);
    late->Items()->Add("Drive C");
    EXPECT_EQ(probe.comboCount(*late), 1);
    EXPECT_TRUE(probe.visible(*late));
}

TEST_F(ComboBoxTest, ItemIndexFromCodeShowsAndRaisesNoChange)
{
    fill(3);
    form->Show();
    combo->SetItemIndex(2);
    EXPECT_EQ(probe.comboIndex(*combo), 2);
    EXPECT_EQ(combo->changes, 0);
}

TEST_F(ComboBoxTest, UserPickSetsItemIndexThenRaisesChange)
{
    fill(3);
    // Neither an index nor the -1 of no selection, so a handler that never ran is told apart from
    // one that saw a stale index.
    int indexSeen = -2;
    combo->OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, combo);
        indexSeen = combo->ItemIndex();
    };
    form->Show();
    probe.pickComboItem(*combo, 1);
    EXPECT_EQ(combo->changes, 1);
    EXPECT_EQ(indexSeen, 1);
    EXPECT_EQ(probe.comboIndex(*combo), 1);
}

// The list is opened and closed again first, and the checks then run on the recorded paints. Rows
// are 18 high and stacked from 0, so item 3 must start at 54.
TEST_F(ComboBoxTest, PainterIsAskedForEachVisibleItemWithItsRectangle)
{
    fill(4);
    combo->SetItemIndex(0);
    form->Show();
    probe.dropDown(*combo, true);
    probe.dropDown(*combo, false);
    EXPECT_EQ(probe.comboItemHeight(*combo), 18);
    ASSERT_EQ(combo->listPaints.size(), 4u);
    for (const auto& [index, painted] : combo->listPaints) {
        SCOPED_TRACE(index);
        EXPECT_EQ(painted.rect.Height(), 18);
        EXPECT_EQ(painted.rect.Top, index * 18);
        EXPECT_GT(painted.rect.Width(), 100);
        // The platform's preparation: the highlight brush for the selected item only.
        EXPECT_EQ(painted.brush == clHighlight, (painted.state & vcl::odSelected) != 0);
    }
    // Only more than zero: how often the closed field is repainted is up to the platform.
    EXPECT_GT(combo->editPaints, 0);
}

// The native list goes with its window, so items and index must be carried over to the new one.
// fill made the first window, hence 2 after the re-make.
TEST_F(ComboBoxTest, RecreateWndRestoresItemsAndIndex)
{
    fill(3);
    combo->SetItemIndex(1);
    form->Show();
    combo->RecreateWnd();
    EXPECT_EQ(combo->windowsMade, 2);
    EXPECT_EQ(probe.comboCount(*combo), 3);
    EXPECT_EQ(probe.comboText(*combo, 2), "Drive C");
    EXPECT_EQ(probe.comboIndex(*combo), 1);
}

TEST_F(ComboBoxTest, FontChangeNotifiesAndReachesTheWidget)
{
    form->Show();
    // A negative height gives the character height in pixels, so -16 should be measured as about
    // 16.
    combo->Font()->SetHeight(-16);
    EXPECT_EQ(combo->fontChanges, 1);
    // Within a pixel: the system may round ascent and descent apart (wine does).
    EXPECT_NEAR(probe.font(*combo).pixelHeight, 16, 1);
    combo->Font()->SetHeight(-16); // the same value is no change
    EXPECT_EQ(combo->fontChanges, 1);
}

} // namespace

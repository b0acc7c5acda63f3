// A drop-down list combo as the platform makes it: the closed field is as high as an item
// and its frame, whatever height it was laid out with, and the list opens below the field.
#include "NativeLook.h"
#include "VclFixture.h"

namespace {

class TallCombo : public TCustomComboBox {
public:
    explicit TallCombo(TComponent* owner)
        : TCustomComboBox(owner)
    {
        SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    }
};

class ComboFieldTest : public VclTest, public ::testing::WithParamInterface<int> {};

// At 96 dpi (item heights are the canvas's pixels). Small icons (18): the table's field of
// 24 comes from them; large icons (34).
TEST_P(ComboFieldTest, FieldFollowsTheItemHeight)
{
    int item = GetParam();
    auto* combo = place<TallCombo>(form, 77, 6, 182, 24);
    combo->SetItemHeight(item);
    combo->Items()->Add("Filesystem root (/)");
    combo->Items()->Add("home (/home)");
    combo->SetItemIndex(0);
    form->Show();
    EXPECT_EQ(probe.comboItemHeight(*combo), item);
    TRect field = look::comboField(*combo);
    EXPECT_EQ(field.Height(), item + 6);
    EXPECT_EQ(field.Width(), 182);

    probe.dropDown(*combo, true);
    TRect list = look::comboList(*combo);
    EXPECT_GE(list.Top, field.Bottom) << "the list opens below the field, not over it";
    EXPECT_LE(list.Top, field.Bottom + 2);
    EXPECT_GE(list.Height(), 2 * item);
    probe.dropDown(*combo, false);
}

INSTANTIATE_TEST_SUITE_P(ItemHeights, ComboFieldTest, ::testing::Values(18, 34));

} // namespace

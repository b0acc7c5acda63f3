// The group box as the platform draws it: the caption on the frame's top line, and the
// children placed from the box's own top-left corner.
#include "NativeLook.h"
#include "VclFixture.h"

#include <cstdlib>

namespace {

bool differs(std::uint32_t a, std::uint32_t b)
{
    int d = 0;
    for (int shift : {0, 8, 16})
        d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    return d > 48;
}

class GroupBoxLook : public VclTest {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        form->SetClientSize(547, 258);
        box = place<TGroupBox>(form, 274, 49, 264, 177);
        box->SetCaption(" Cleaning Options ");
    }

    int s(int pixels96) const { return int(pixels96 * look::surfaceScale() + 0.5); }

    TGroupBox* box = nullptr;
};

TEST_F(GroupBoxLook, ChildrenArePlacedFromTheBoxsTopLeftCorner)
{
    static const int tops[] = {17, 38, 59, 80, 102, 123};
    std::vector<TCheckBox*> boxes;
    for (int top : tops) {
        boxes.push_back(place<TCheckBox>(box, 15, top, 45, 17));
        boxes.back()->SetCaption("*.bak");
    }
    auto* all = place<TButton>(box, 15, 146, 40, 20);
    all->SetCaption("&All");
    auto* wide = place<TCheckBox>(box, 98, 123, 149, 17);
    wide->SetCaption("*.swp (except win386.swp)");
    form->Show();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(probe.bounds(*boxes[i]), Bounds(15, tops[i], 45, 17)) << "row " << i + 1;
    EXPECT_EQ(probe.bounds(*all), Bounds(15, 146, 40, 20));
    EXPECT_EQ(probe.bounds(*wide), Bounds(98, 123, 149, 17));
    EXPECT_EQ(probe.bounds(*box), Bounds(274, 49, 264, 177));
}

TEST_F(GroupBoxLook, CaptionSitsOnTheTopLineAboveTheFirstRow)
{
    auto* first = place<TCheckBox>(box, 15, 17, 45, 17);
    first->SetCaption("*.bak");
    form->Show();
    look::Pixels px = look::grab(*box);
    ASSERT_EQ(px.width, s(264));
    std::uint32_t background = px.at(px.width / 2, px.height / 2);

    // The top line: the first row that is drawn all along, right of the caption.
    int line = -1;
    for (int y = 0; y < px.height / 2 && line < 0; ++y) {
        bool drawn = true;
        for (int x = px.width - s(40); x < px.width - s(8); ++x)
            drawn = drawn && differs(px.at(x, y), background);
        if (drawn)
            line = y;
    }
    ASSERT_GE(line, 0) << "no top line";
    EXPECT_TRUE(differs(px.at(s(3), line), background)) << "the line starts at the box's left edge";

    // The caption's ink, in columns the caption covers ("Cleaning"): rows from the first
    // one inked to the first blank one after it. The line stops there.
    int inkTop = -1, inkBottom = -1, gaps = 0;
    for (int y = 0; y < s(40); ++y) {
        bool inked = false;
        for (int x = s(14); x < s(60); ++x)
            inked = inked || differs(px.at(x, y), background);
        if (inked && inkTop < 0)
            inkTop = y;
        if (inked)
            inkBottom = y;
        else if (inkTop >= 0)
            break;
    }
    for (int x = s(14); x < s(60); ++x)
        gaps += differs(px.at(x, line), background) ? 0 : 1;
    ASSERT_GE(inkTop, 0) << "no caption drawn";
    EXPECT_LT(inkTop, line) << "the caption starts above the line";
    EXPECT_GT(inkBottom, line) << "and ends below it";
    EXPECT_GT(gaps, 0) << "the line is broken where the caption is";
    // Above the first row of check boxes (top 17), with a blank row between.
    EXPECT_LT(inkBottom, s(17) - 1);
}

} // namespace

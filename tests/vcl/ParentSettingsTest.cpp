// Font, colour and ShowHint taken from the parent, as far as the parent's own go, and
// given up once the control sets its own.
#include "VclFixture.h"

namespace {

TEST_F(VclTest, ParentFontFollowsTheParentUntilTheControlSetsItsOwn)
{
    // Heights are compared with each other: the face standing in for the one asked may
    // not have every pixel height.
    auto* panel = place<TPanel>(form, 0, 0, 300, 200);
    auto* box = place<TCheckBox>(panel, 10, 10, 150, 17);
    auto* own = place<TCheckBox>(panel, 10, 40, 150, 17);
    own->Font()->SetHeight(-20);
    form->Show();
    EXPECT_FALSE(own->ParentFont());
    EXPECT_TRUE(box->ParentFont());

    panel->Font()->SetBold(true);
    EXPECT_TRUE(probe.font(*box).bold);
    EXPECT_FALSE(probe.font(*own).bold);
    EXPECT_GT(probe.font(*own).pixelHeight, probe.font(*box).pixelHeight);

    own->SetParentFont(true);
    EXPECT_TRUE(probe.font(*own).bold);
    EXPECT_EQ(probe.font(*own).pixelHeight, probe.font(*box).pixelHeight);

    box->Font()->SetBold(false);
    EXPECT_FALSE(box->ParentFont());
    panel->Font()->SetHeight(-20);
    EXPECT_GT(probe.font(*own).pixelHeight, probe.font(*box).pixelHeight);
    EXPECT_FALSE(probe.font(*box).bold);
}

TEST_F(VclTest, ParentColorPaintsTheParentsColour)
{
    auto* outer = place<TPanel>(form, 0, 0, 300, 200);
    outer->SetBevelOuter(TBevelCut::bvNone);
    auto* inner = place<TPanel>(outer, 20, 20, 100, 60);
    inner->SetBevelOuter(TBevelCut::bvNone);
    EXPECT_FALSE(inner->ParentColor());
    inner->SetParentColor(true);
    outer->SetColor(RGBColor(0x20, 0x80, 0x40));
    EXPECT_EQ(inner->Color(), RGBColor(0x20, 0x80, 0x40));
    form->Show();
    probe.processEvents();
    NativeImage shot = probe.grab(*inner);
    EXPECT_EQ(shot.rgb(shot.width / 2, shot.height / 2), 0x208040u);

    inner->SetColor(RGBColor(0xC0, 0x10, 0x10));
    EXPECT_FALSE(inner->ParentColor());
    outer->SetColor(RGBColor(0, 0, 0xFF));
    shot = probe.grab(*inner);
    EXPECT_EQ(shot.rgb(shot.width / 2, shot.height / 2), 0xC01010u);
}

TEST_F(VclTest, ParentShowHintFollowsTheParent)
{
    auto* panel = place<TPanel>(form, 0, 0, 300, 200);
    auto* box = place<TCheckBox>(panel, 10, 10, 150, 17);
    auto* own = place<TCheckBox>(panel, 10, 40, 150, 17);
    own->SetShowHint(false);
    panel->SetShowHint(true);
    EXPECT_TRUE(box->ShowHint());
    EXPECT_FALSE(own->ShowHint());
    EXPECT_FALSE(own->ParentShowHint());
    // One placed later takes the parent's at once.
    auto* later = place<TCheckBox>(panel, 10, 70, 150, 17);
    EXPECT_TRUE(later->ShowHint());
}

} // namespace

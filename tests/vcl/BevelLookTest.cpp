// The 3-D edges of the panels and bevel frames we draw, read from the pixels the toolkit
// paints: a raised cut is lighter than the face at the top left and darker at the bottom
// right, a lowered one the other way round, one pixel each.
#include "VclFixture.h"

#include "vcl/ExtCtrls.h"

namespace {

int brightness(std::uint32_t rgb)
{
    return int((rgb >> 16) & 0xFF) + int((rgb >> 8) & 0xFF) + int(rgb & 0xFF);
}

// +1: lighter than the face, -1: darker, 0: the face itself.
int shade(const NativeImage& shot, int x, int y, std::uint32_t face)
{
    int d = brightness(shot.rgb(x, y)) - brightness(face);
    return d > 0 ? 1 : d < 0 ? -1 : 0;
}

} // namespace

TEST_F(VclTest, PanelAndBevelFrameDrawTheirCutsOnePixelEach)
{
    auto* panel = place<TPanel>(form, 10, 10, 60, 30);
    panel->SetBevelOuter(TBevelCut::bvRaised);
    panel->SetBevelInner(TBevelCut::bvLowered);
    auto* frame = place<TBevel>(form, 100, 10, 40, 30);
    frame->SetShape(TBevelShape::bsFrame);
    frame->SetStyle(TBevelCut::bvLowered);
    form->Show();
    probe.processEvents();
    int s = int(probe.deviceScale() + 0.5);

    NativeImage p = probe.grab(*panel);
    ASSERT_GE(p.width, 60 * s);
    std::uint32_t face = p.rgb(p.width / 2, p.height / 2);
    int r = p.width - 1, b = p.height - 1;
    EXPECT_EQ(shade(p, 0, 0, face), 1);
    EXPECT_EQ(shade(p, r, b, face), -1);
    EXPECT_EQ(shade(p, s, s, face), -1); // the lowered inner cut inside it
    EXPECT_EQ(shade(p, r - s, b - s, face), 1);
    EXPECT_EQ(shade(p, 2 * s, 2 * s, face), 0);

    NativeImage f = probe.grab(*frame);
    ASSERT_GE(f.width, 40 * s);
    r = f.width - 1;
    b = f.height - 1;
    EXPECT_EQ(shade(f, 0, 0, face), -1);
    EXPECT_EQ(shade(f, r, b, face), 1);
    EXPECT_EQ(shade(f, r / 2, 0, face), -1); // all four sides
    EXPECT_EQ(shade(f, 0, b / 2, face), -1);
    EXPECT_EQ(shade(f, r / 2, b, face), 1);
    EXPECT_EQ(shade(f, r, b / 2, face), 1);
}

// A speed button's glyph and caption, painted by the common layout on both back ends:
// read back from the pixels the toolkit paints.
#include "TestPngs.h"
#include "VclFixture.h"

#include "vcl/Buttons.h"

#include <span>

namespace {

struct Columns {
    int first = -1;
    int last = -1;
    int top = -1;
    int bottom = -1;
    void take(int x, int y)
    {
        if (first < 0 || x < first)
            first = x;
        if (x > last)
            last = x;
        if (top < 0 || y < top)
            top = y;
        if (y > bottom)
            bottom = y;
    }
};

bool dark(std::uint32_t rgb)
{
    return ((rgb >> 16) & 0xFF) < 0x70 && ((rgb >> 8) & 0xFF) < 0x70 && (rgb & 0xFF) < 0x70;
}

} // namespace

// kIcon16 is a plain 16 x 16 green square; the caption is black text.
TEST_F(VclTest, SpeedButtonShowsItsGlyphLeftOfTheCaptionThePairCentred)
{
    auto* button = place<TSpeedButton>(form, 10, 10, 90, 40);
    button->SetFlat(true);
    button->Glyph()->LoadFromPng({kIcon16, sizeof kIcon16});
    button->SetCaption("Go");
    form->Show();
    probe.processEvents();
    int s = int(probe.deviceScale() + 0.5);

    NativeImage shot = probe.grab(*button);
    Columns glyph, text;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            std::uint32_t rgb = shot.rgb(x, y);
            if (rgb == 0x00C800u)
                glyph.take(x, y);
            else if (dark(rgb))
                text.take(x, y);
        }
    ASSERT_GE(glyph.first, 0) << "no glyph painted";
    ASSERT_GE(text.first, 0) << "no caption painted";
    EXPECT_EQ(glyph.last - glyph.first + 1, 16 * s);
    // Beside each other, the glyph first, four pixels and the first letter's bearing apart.
    EXPECT_GE(text.first - glyph.last - 1, 4 * s);
    EXPECT_LE(text.first - glyph.last - 1, 7 * s);
    // The pair is centred across, each of the two up and down.
    EXPECT_NEAR(glyph.first + text.last, shot.width - 1, 3 * s);
    EXPECT_NEAR(glyph.top + glyph.bottom, shot.height - 1, 1 * s);
    EXPECT_NEAR(text.top + text.bottom, shot.height - 1, 4 * s);
}

TEST(GlyphLayout, SideBySideCentredAndShiftedWhenPressed)
{
    struct Case {
        TSize glyph, caption;
        int shift;
        TRect glyphAt, captionAt;
    } cases[] = {
        {{16, 16}, {20, 13}, 0, {25, 12, 41, 28}, {45, 13, 65, 26}},
        {{16, 16}, {20, 13}, 1, {26, 13, 42, 29}, {46, 14, 66, 27}},
        {{16, 16}, {0, 0}, 0, {37, 12, 53, 28}, {53, 20, 53, 20}}, // no gap without a caption
        {{0, 0}, {20, 13}, 0, {35, 20, 35, 20}, {35, 13, 55, 26}},
    };
    for (const Case& c : cases) {
        vcl::GlyphLayout at = vcl::layoutGlyph({90, 40}, c.glyph, c.caption, 4, c.shift);
        EXPECT_EQ(at.glyph, c.glyphAt);
        EXPECT_EQ(at.caption, c.captionAt);
    }
}

// The frame for a button's state, and its caption when disabled, as the toolkit paints them.
TEST_F(VclTest, SpeedButtonShowsItsFrameUnlessFlatAndGreysItsCaptionWhenDisabled)
{
    auto make = [&](int top, bool flat, bool enabled) {
        auto* button = place<TSpeedButton>(form, 10, top, 60, 30);
        button->SetFlat(flat);
        button->SetCaption("Go");
        button->SetEnabled(enabled);
        return button;
    };
    TSpeedButton* raised = make(10, false, true);
    TSpeedButton* flat = make(50, true, true);
    TSpeedButton* disabled = make(90, true, false);
    form->Show();
    probe.processEvents();

    auto blackPixels = [](const NativeImage& shot) {
        int count = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                std::uint32_t rgb = shot.rgb(x, y);
                count += ((rgb >> 16) & 0xFF) < 0x40 && ((rgb >> 8) & 0xFF) < 0x40 && (rgb & 0xFF) < 0x40;
            }
        return count;
    };
    NativeImage r = probe.grab(*raised);
    NativeImage f = probe.grab(*flat);
    NativeImage d = probe.grab(*disabled);
    ASSERT_GT(r.width, 8);
    int mid = r.height / 2, inside = r.width / 8;
    // A frame stands out from the face at the edge; a flat one away from the mouse has none.
    EXPECT_NE(r.rgb(0, mid), r.rgb(inside, mid));
    EXPECT_NE(r.rgb(r.width - 1, mid), r.rgb(r.width - 1 - inside, mid));
    EXPECT_EQ(f.rgb(0, mid), f.rgb(inside, mid));
    EXPECT_EQ(f.rgb(f.width - 1, mid), f.rgb(f.width - 1 - inside, mid));
    EXPECT_GT(blackPixels(f), 0) << "the caption in the text colour";
    EXPECT_EQ(blackPixels(d), 0) << "a disabled caption is grey";
}

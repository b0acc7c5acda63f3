// Pictures from PNG bytes, decoded by the back end, and the window icons made of them.
#include "TestPngs.h"
#include "VclFixture.h"

namespace {

std::span<const std::uint8_t> bytes(const auto& array)
{
    return {array, sizeof array};
}

TEST(PngPicture, DecodesToStraightAlphaPixels)
{
    struct Case {
        const char* name;
        std::span<const std::uint8_t> png;
        int width, height;
        std::vector<std::pair<int, std::uint32_t>> pixels; // index, 0xAARRGGBB
    } cases[] = {
        {"RGBA with half-transparent pixels",
         bytes(kPng4x3),
         4,
         3,
         {{0, 0xFFFF0000u}, {1, 0xFFFF0000u}, {2, 0x800000FFu}, {11, 0x800000FFu}}},
        {"palette with a transparent entry", bytes(kPngPalette), 3, 2, {{0, 0xFFFFFF00u}, {3, 0xFFFFFF00u}}},
        {"grey at one bit",
         bytes(kPngGrey1Bit),
         4,
         1,
         {{0, 0xFF000000u}, {1, 0xFFFFFFFFu}, {2, 0xFFFFFFFFu}, {3, 0xFF000000u}}},
        {"grey with alpha", bytes(kPngGreyAlpha), 2, 1, {{0, 0xFF404040u}, {1, 0x80C0C0C0u}}},
        {"RGB with no alpha, interlaced",
         bytes(kPngInterlaced),
         3,
         3,
         {{0, 0xFF000007u}, {2, 0xFFC80007u}, {4, 0xFF646407u}, {8, 0xFFC8C807u}}},
        {"RGB whose colour key is transparent", bytes(kPngRgbKeyed), 3, 1, {{0, 0xFFFF0000u}, {2, 0xFF0000FFu}}},
        {"RGBA at sixteen bits", bytes(kPngRgba16), 2, 1, {{0, 0xFFFF0000u}, {1, 0xFF0000FFu}}},
    };
    NativeProbe::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPicture picture;
        picture.LoadFromPng(c.png);
        EXPECT_EQ(picture.Width(), c.width);
        EXPECT_EQ(picture.Height(), c.height);
        EXPECT_TRUE(picture.Pixels2x().empty());
        for (auto [index, argb] : c.pixels)
            EXPECT_EQ(picture.Pixels().at(std::size_t(index)), argb) << "pixel " << index;
    }
    // A fully transparent pixel's colour does not matter: the palette's second entry, and
    // the colour key's pixel.
    TPicture palette, keyed;
    palette.LoadFromPng(bytes(kPngPalette));
    EXPECT_EQ(palette.Pixels()[1] >> 24, 0u);
    keyed.LoadFromPng(bytes(kPngRgbKeyed));
    EXPECT_EQ(keyed.Pixels().at(1) >> 24, 0u);
}

TEST(PngPicture, KeepsTheTwiceSizedVariant)
{
    NativeProbe::instance();
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    picture.LoadFromPng(bytes(kPng4x3), bytes(kPng8x6));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Height(), 3);
    ASSERT_EQ(picture.Pixels2x().size(), 48u);
    EXPECT_EQ(picture.Pixels2x()[47], 0xFF00FF00u);
    // A plain Assign drops the variant with the old pixels.
    picture.Assign(2, 2, std::vector<std::uint32_t>(4, 0xFF000000u));
    EXPECT_TRUE(picture.Pixels2x().empty());
}

TEST(PngPicture, RefusesWhatIsNoPictureAndKeepsTheOldOne)
{
    NativeProbe::instance();
    const std::uint8_t truncated[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H'};
    const std::uint8_t text[] = {'G', 'I', 'F', '8', '9', 'a'};
    std::vector<std::uint8_t> badCrc(std::begin(kPng4x3), std::end(kPng4x3));
    badCrc[8 + 8 + 13] ^= 0x01; // the header's CRC
    std::vector<std::uint8_t> zeroWide(std::begin(kPng4x3), std::end(kPng4x3));
    zeroWide[8 + 8 + 3] = 0; // a width of 0, the CRC no longer matching either
    struct Case {
        const char* name;
        std::span<const std::uint8_t> png, png2x;
    } cases[] = {
        {"nothing", {}, {}},
        {"a truncated header", bytes(truncated), {}},
        {"another format's signature", bytes(text), {}},
        {"a header whose CRC does not match", badCrc, {}},
        {"a header of no width", zeroWide, {}},
        {"a 2x variant that is no picture", bytes(kPng4x3), bytes(truncated)},
        {"a 2x variant of the wrong size", bytes(kPng4x3), bytes(kPng5x5)},
        {"a 2x variant the same size", bytes(kPng4x3), bytes(kPng4x3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPicture picture;
        picture.LoadFromPng(bytes(kPng5x5));
        EXPECT_THROW(picture.LoadFromPng(c.png, c.png2x), EInvalidGraphic);
        EXPECT_EQ(picture.Width(), 5);
        EXPECT_EQ(picture.Pixels().size(), 25u);
    }
}

// The size comes from the header; the pixels are decoded when first asked for, so data
// broken past a sound header gives a picture of that size with no pixels (drawn as nothing).
TEST(PngPicture, DataBrokenPastASoundHeaderGivesTheSizeAndNoPixels)
{
    NativeProbe::instance();
    const std::size_t header = 8 + 8 + 13 + 4;
    std::vector<std::uint8_t> cut(std::begin(kPng4x3), std::begin(kPng4x3) + header);
    TPicture picture;
    picture.LoadFromPng(cut);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_TRUE(picture.Pixels().empty());

    // A copy made before the first decode decodes the same pixels.
    TPicture whole;
    whole.LoadFromPng(bytes(kPng4x3), bytes(kPng8x6));
    TPicture copy = whole;
    EXPECT_EQ(copy.Pixels(), whole.Pixels());
    EXPECT_EQ(copy.Pixels2x(), whole.Pixels2x());
    EXPECT_TRUE(copy.Has2x());
}

// Which pixels are painted: the 1x ones at 96 dpi, the 2x ones at a scale of 1.5 or more,
// in both cases over the picture's 1x size scaled to the screen.
TEST_F(VclTest, PictureAndGlyphPaintThePixelsForTheScreensScale)
{
    auto* image = place<TImage>(form, 10, 10, 40, 30);
    image->Picture()->LoadFromPng(bytes(kPng4x3), bytes(kPng8x6));
    auto* button = place<TSpeedButton>(form, 60, 10, 50, 50);
    button->SetFlat(true);
    button->Glyph()->LoadFromPng(bytes(kPng4x3), bytes(kPng8x6));
    form->Show();
    probe.processEvents();
    bool twice = probe.deviceScale() >= 1.5;
    int s = int(probe.deviceScale() + 0.5);
    std::uint32_t left = twice ? 0x00FF00u : 0xFF0000u;

    NativeImage shot = probe.grab(*image);
    ASSERT_GE(shot.width, 4 * s);
    EXPECT_EQ(shot.rgb(0, 0), left);
    EXPECT_EQ(shot.rgb(2 * s - 1, 3 * s - 1), left);
    // Beyond the picture's scaled size the control's background shows.
    EXPECT_NE(shot.rgb(4 * s + 1, 1), left);
    EXPECT_NE(shot.rgb(1, 3 * s + 1), left);

    NativeImage glyph = probe.grab(*button);
    int centreX = glyph.width / 2, centreY = glyph.height / 2;
    // The glyph is centred: its left half is the red (or 2x green) one.
    EXPECT_EQ(glyph.rgb(centreX - s, centreY), left);
    EXPECT_NE(glyph.rgb(centreX - 3 * s, centreY), left);
}

TEST_F(VclTest, WindowIconIsTheSizeOfTheIconThatFits)
{
    form->Icon()->AddPng(bytes(kIcon16));
    form->Icon()->AddPng(bytes(kIcon32));
    form->Show();
    NativeImage large = probe.windowIcon(*form, true);
    NativeImage small = probe.windowIcon(*form, false);
    ASSERT_EQ(large.width, 32);
    ASSERT_EQ(small.width, 16);
    EXPECT_EQ(large.rgb(16, 16), 0x0000C8u);
    EXPECT_EQ(small.rgb(8, 8), 0x00C800u);
}

TEST_F(VclTest, FormsWithoutAnIconShowTheApplications)
{
    auto* own = new TForm(form);
    own->Icon()->AddPng(bytes(kIcon16));
    form->Show();
    own->Show();
    TIcon icon;
    icon.AddPng(bytes(kIcon32));
    Application->SetIcon(icon);
    NativeImage shown = probe.windowIcon(*form, true);
    if (probe.programHasIconResource()) {
        EXPECT_GT(shown.width, 0); // the executable's own icon wins
    } else {
        ASSERT_EQ(shown.width, 32);
        EXPECT_EQ(shown.rgb(16, 16), 0x0000C8u);
    }
    // A form with its own keeps it.
    NativeImage kept = probe.windowIcon(*own, false);
    ASSERT_EQ(kept.width, 16);
    EXPECT_EQ(kept.rgb(8, 8), 0x00C800u);
    Application->Icon()->Clear();
}

} // namespace

// Setting a property shows on the native widget, read back through the toolkit.
#include "VclFixture.h"

#include <type_traits>

namespace {

// Makes a T owned by and placed on the form at the bounds CaptionTest expects back. Returning
// TControl* gives each instantiation the same signature, so CaptionCase::make can hold any of
// them.
template <class T>
TControl* makeOn(TForm* form)
{
    auto* control = new T(form);
    // A self-sizing label would give up the 120 x 24 set below as soon as its caption is set, and
    // the bounds check would fail.
    if constexpr (std::is_same_v<T, TLabel>)
        control->SetAutoSize(false);
    control->SetParent(form);
    control->SetBounds(12, 20, 120, 24);
    return control;
}

struct CaptionCase {
    const char* name;
    TControl* (*make)(TForm*);
    const char* caption;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const CaptionCase& c, std::ostream* os)
{
    *os << c.name;
}

// VclTest is already a GoogleTest fixture, so only WithParamInterface is added; TestWithParam
// would bring in a second ::testing::Test base.
class CaptionTest : public VclTest, public ::testing::WithParamInterface<CaptionCase> {
public:
    TControl* make() { return GetParam().make(form); }
};

TEST_P(CaptionTest, CaptionAndBoundsReachTheNativeWidget)
{
    TControl* control = make();
    control->SetCaption(GetParam().caption);
    form->Show();
    // The caption must come back unchanged, with the "&" of "&All" and the outer blanks of "
    // Cleaning Options " still in it.
    EXPECT_EQ(probe.text(*control), GetParam().caption);
    EXPECT_EQ(probe.bounds(*control), Bounds(12, 20, 120, 24));

    // The first round set the properties before Show; this one changes a form already shown. No
    // events are processed in between, so each setter must have reached the widget by the time it
    // returns.
    control->SetBounds(30, 40, 90, 22);
    control->SetCaption("Changed");
    EXPECT_EQ(probe.bounds(*control), Bounds(30, 40, 90, 22));
    EXPECT_EQ(probe.text(*control), "Changed");
}

// The names become part of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Controls, CaptionTest,
                         ::testing::Values(CaptionCase{"Label", &makeOn<TLabel>, "Choose drive :"},
                                           CaptionCase{"CheckBox", &makeOn<TCheckBox>, "Backups"},
                                           CaptionCase{"Button", &makeOn<TButton>, "&All"},
                                           CaptionCase{"GroupBox", &makeOn<TGroupBox>, " Cleaning Options "},
                                           CaptionCase{"Panel", &makeOn<TPanel>, "progress"},
                                           CaptionCase{"SpeedButton", &makeOn<TSpeedButton>, "OK"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VclTest, LabelSizesItselfToItsText)
{
    // The 10 x 10 given here is too small on purpose: a width above 30 proves that the label grew.
    auto* label = place<TLabel>(form, 75, 21, 10, 10);
    label->SetCaption("Launch The");
    form->Show();
    TRect shortText = probe.bounds(*label);
    EXPECT_EQ(shortText.Left, 75);
    EXPECT_GT(shortText.Width(), 30);
    EXPECT_GE(shortText.Height(), 11);
    label->SetCaption("Launch The Brushwick");
    TRect longText = probe.bounds(*label);
    EXPECT_GT(longText.Width(), shortText.Width());
    label->Font()->SetBold(true);
    EXPECT_GT(probe.bounds(*label).Width(), longText.Width());
    // The new size must also come back into the label's own Width, not just show on the widget.
    EXPECT_EQ(probe.bounds(*label).Width(), label->Width());
}

TEST_F(VclTest, AutoSizedImageTakesThePicturesSize)
{
    auto* image = place<TImage>(form, 5, 11, 10, 10);
    image->SetAutoSize(true);
    // The pixel count must be width times height, here 32 * 24 = 768 opaque pixels.
    image->Picture()->Assign(32, 24, std::vector<std::uint32_t>(32 * 24, 0xFF336699u));
    form->Show();
    EXPECT_EQ(probe.bounds(*image), Bounds(5, 11, 32, 24));
    // With automatic sizing off, the 8 x 8 picture must leave the control at the 32 x 24 it took
    // before.
    image->SetAutoSize(false);
    image->Picture()->Assign(8, 8, std::vector<std::uint32_t>(64, 0xFF000000u));
    EXPECT_EQ(probe.bounds(*image), Bounds(5, 11, 32, 24));
}

TEST_F(VclTest, VisibleAndEnabledReachTheNativeWidget)
{
    auto* box = place<TCheckBox>(form, 10, 10, 100, 17);
    form->Show();
    EXPECT_TRUE(probe.visible(*box));
    EXPECT_TRUE(probe.enabled(*box));
    box->SetEnabled(false);
    EXPECT_FALSE(probe.enabled(*box));
    box->SetVisible(false);
    EXPECT_FALSE(probe.visible(*box));
}

TEST_F(VclTest, CheckedFromCodeShowsAndRaisesNoClick)
{
    auto* box = place<TCheckBox>(form, 10, 10, 100, 17);
    int clicks = 0;
    // The handler refers to the local counter, so it must not run once the test body has returned.
    box->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    box->SetChecked(true);
    EXPECT_TRUE(probe.checked(*box));
    box->SetChecked(false);
    EXPECT_FALSE(probe.checked(*box));
    EXPECT_EQ(clicks, 0);
}

TEST_F(VclTest, StatusBarTextAndBottomAlignment)
{
    auto* bar = new TStatusBar(form);
    bar->SetParent(form);
    bar->SetSimpleText("12 files deleted");
    form->Show();
    EXPECT_EQ(probe.statusText(*bar), "12 files deleted");
    // No bounds or alignment were set, so the place is the bar's own default: 21 high, its top at
    // 300 - 21 = 279.
    EXPECT_EQ(probe.bounds(*bar), Bounds(0, 300 - 21, 400, 21));
    bar->SetSimpleText("");
    EXPECT_EQ(probe.statusText(*bar), "");
}

TEST_F(VclTest, ClientAlignedPanelFillsWhatTheStatusBarLeaves)
{
    auto* bar = new TStatusBar(form);
    bar->SetParent(form);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    // The panel gets the height above the bar, 300 - 21 = 279, at the full width of 400.
    panel->SetAlign(TAlign::alClient);
    form->Show();
    EXPECT_EQ(probe.bounds(*panel), Bounds(0, 0, 400, 279));
}

TEST_F(VclTest, PanelSingleBorderInsetsItsChildren)
{
    auto* panel = place<TPanel>(form, 5, 5, 264, 44);
    // With no bevel, the single border alone narrows the client area: 264 - 2 * 2 = 260 and 44 - 2
    // * 2 = 40.
    panel->SetBevelOuter(TBevelCut::bvNone);
    panel->SetBorderStyle(TBorderStyle::bsSingle);
    auto* image = new TImage(form);
    image->SetParent(panel);
    image->SetAlign(TAlign::alClient);
    form->Show();
    // The client area is what is left inside the 2-pixel edge: 260 x 40 at its origin.
    EXPECT_EQ(panel->ClientWidth(), 260);
    EXPECT_EQ(probe.bounds(*image), Bounds(0, 0, 260, 40));
}

struct FontCase {
    const char* name;
    // A negative height asks for the character height in pixels, so -11 goes with a pixelHeight of
    // 11.
    TFontData fontData;
    int pixelHeight;
    bool fixedPitch;
};

void PrintTo(const FontCase& c, std::ostream* os)
{
    *os << c.name;
}

class FontTest : public VclTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(FontTest, FaceMapsToTheNearestOfItsKindAtTheSameHeight)
{
    auto* label = place<TLabel>(form, 5, 5, 200, 20);
    label->SetCaption("Launch The Brushwick");
    label->Font()->SetFontData(GetParam().fontData);
    form->Show();
    NativeFont font = probe.font(*label);
    EXPECT_EQ(font.pixelHeight, GetParam().pixelHeight);
    EXPECT_EQ(font.bold, GetParam().fontData.Bold);
    // The face itself is not compared, since another may stand in for it; its name is printed only
    // on failure.
    EXPECT_EQ(font.fixedPitch, GetParam().fixedPitch) << font.family;
}

INSTANTIATE_TEST_SUITE_P(
    Faces, FontTest,
    ::testing::Values(FontCase{"SansEightPoint", {"MS Sans Serif", -11, false, clWindowText}, 11, false},
                      FontCase{"SansBold", {"MS Sans Serif", -11, true, clWindowText}, 11, false},
                      FontCase{"CourierNew", {"Courier New", -11, false, clBlack}, 11, true},
                      FontCase{"CourierNewLarge", {"Courier New", -16, true, clBlack}, 16, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

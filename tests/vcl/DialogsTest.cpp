// The warning box: real keys on the native dialog, and the hook the program's tests use.
#include "NativeLook.h"
#include "VclFixture.h"

namespace {

const char* const kText = "All files maching choosen types will be deleted from your drive.\rAre you agree ?";

struct KeyCase {
    const char* name;
    ProbeKey key;
    int answer;
    char alt = 0; // Alt and this letter instead of the key
    TModalResult defaultButton = mrYes;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class WarningKeyTest : public VclTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WarningKeyTest, RealKeyOnTheNativeBoxAnswers)
{
    form->Show();
    std::string shown;
    probe.whenModal([&] {
        shown = probe.modalText();
        if (GetParam().alt)
            probe.pressAltOnModal(GetParam().alt);
        else
            probe.pressOnModal(GetParam().key);
    });
    EXPECT_EQ(WarningYesNo("Warning", kText, GetParam().defaultButton), GetParam().answer);
    // The carriage return of the text is a line break on the box.
    EXPECT_NE(shown.find("drive."), std::string::npos);
    EXPECT_NE(shown.find("Are you agree ?"), std::string::npos);
    EXPECT_EQ(shown.find('\r'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Keys, WarningKeyTest,
                         ::testing::Values(KeyCase{"EnterIsYes", ProbeKey::Enter, mrYes},
                                           KeyCase{"EscapeIsNo", ProbeKey::Escape, mrNo},
                                           // The buttons' mnemonics, "&Yes" and "&No".
                                           KeyCase{"AltYIsYes", ProbeKey::Enter, mrYes, 'y'},
                                           KeyCase{"AltNIsNo", ProbeKey::Enter, mrNo, 'n'},
                                           // No as the default: Enter answers No too.
                                           KeyCase{"NoDefaultEnterIsNo", ProbeKey::Enter, mrNo, 0, mrNo},
                                           KeyCase{"NoDefaultEscapeIsNo", ProbeKey::Escape, mrNo, 0, mrNo},
                                           KeyCase{"NoDefaultAltYIsYes", ProbeKey::Enter, mrYes, 'y', mrNo},
                                           KeyCase{"NoDefaultAltNIsNo", ProbeKey::Enter, mrNo, 'n', mrNo}),
                         [](const auto& info) { return std::string(info.param.name); });

class WarningBoxLook : public VclTest {};

// Laid out as the Windows flavour lays out its box, on both: the text beside the icon in
// its own two lines (at 192 dpi too), "&Yes" and "&No" centred under it, the box centred on
// the screen as the program's centred windows are; on Linux in the face of its windows.
TEST_F(WarningBoxLook, TwoLinesButtonsCentredBoxCentred)
{
    auto* label = place<TLabel>(form, 8, 8, 120, 13);
    label->SetCaption("Choose drive :");
    form->Show();
    NativeBoxLook look;
    probe.whenModal([&] {
        look = probe.modalBoxLook();
        probe.pressOnModal(ProbeKey::Escape);
    });
    ASSERT_EQ(WarningYesNo("Warning", kText), mrNo);

    EXPECT_EQ(look.textLines, 2);
    ASSERT_EQ(look.buttons.size(), 2u);
    int leftOfPair = look.buttons[0].Left, rightOfPair = look.frame.Width() - look.buttons[1].Right;
    EXPECT_NEAR(leftOfPair, rightOfPair, 1) << "the buttons are centred";
    EXPECT_EQ(look.buttons[0].Top, look.buttons[1].Top);
    TRect area = vcl::backend().workArea();
    TSize frame = vcl::backend().frameSize(vcl::FormBorder::Dialog, vcl::biSystemMenu);
    int outerW = look.frame.Width() + frame.cx, outerH = look.frame.Height() + frame.cy;
    EXPECT_NEAR(look.frame.Left, area.Left + (area.Width() - outerW) / 2, 2);
    EXPECT_NEAR(look.frame.Top, area.Top + (area.Height() - outerH) / 2, 2);
    // Windows gives its box the system's message font; Linux has none, and the program's
    // windows' face stands in.
    if (look::toolkit() == look::Toolkit::Qt) {
        NativeFont windows = probe.font(*label);
        EXPECT_EQ(look.textFont.family, windows.family);
        EXPECT_EQ(look.textFont.pixelHeight, windows.pixelHeight);
    }
}

TEST_F(VclTest, HookAnswersWithoutShowingAndRecordsTheBox)
{
    box_recorder::setNextAnswer(mrNo);
    EXPECT_EQ(WarningYesNo("Warning", kText), mrNo);
    auto box = box_recorder::takeLastBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_FALSE(box->error);
    EXPECT_EQ(box->caption, "Warning");
    EXPECT_EQ(box->text, kText);
    EXPECT_EQ(box->defaultButton, mrYes);
    box_recorder::setNextAnswer(mrYes);
    EXPECT_EQ(WarningYesNo("Warning", kText, mrNo), mrYes);
    box = box_recorder::takeLastBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->defaultButton, mrNo);
    // One answer, for one box only: the next one is the native box again.
    probe.whenModal([&] { probe.pressOnModal(ProbeKey::Enter); });
    EXPECT_EQ(WarningYesNo("Warning", kText), mrYes);
}

} // namespace

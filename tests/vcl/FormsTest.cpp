// Forms: border styles and title-bar buttons, client size, centring, modal showing,
// the close query, and the session's query before logging off.
#include "VclFixture.h"

namespace {

// Exercises forms through the fixture's native probe, which reads back the real window and plays
// the user's part. A table covers how border styles and icons appear; single tests cover sizes,
// centring, modal runs and refused closes. The last test drives the Application object from form
// creation through Run to the deletion of its main form. Expected error boxes are given their
// answer in advance and collected afterwards, and actions needed inside a modal or main loop are
// registered before that loop starts.
struct LookCase {
    const char* name;
    TFormBorderStyle style;
    TBorderIcons icons;
    NativeFormLook look;
};

void PrintTo(const LookCase& c, std::ostream* os)
{
    *os << c.name;
}

class LookTest : public VclTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookTest, BorderStyleAndIconsShowOnTheWindow)
{
    form->SetBorderStyle(GetParam().style);
    form->SetBorderIcons(GetParam().icons);
    form->Show();
    NativeFormLook look = probe.formLook(*form);
    NativeFormLook want = GetParam().look;
    EXPECT_EQ(look.titleBar, want.titleBar);
    EXPECT_EQ(look.sizeable, want.sizeable);
    EXPECT_EQ(look.systemMenu, want.systemMenu);
    EXPECT_EQ(look.minimizeBox, want.minimizeBox);
    EXPECT_EQ(look.maximizeBox, want.maximizeBox);
    // The client area stays 400 x 300 for every border style; only what surrounds it differs.
    EXPECT_EQ(probe.clientSize(*form).cx, 400);
    EXPECT_EQ(probe.clientSize(*form).cy, 300);
}

constexpr TBorderIcons sysMin = vcl::biSystemMenu | vcl::biMinimize;
constexpr TBorderIcons sysMax = vcl::biSystemMenu | vcl::biMaximize;
// The AboutDialog row asks for all three icons and still expects neither a minimize nor a maximize
// box, because bsDialog overrides them.
constexpr TBorderIcons all = vcl::biSystemMenu | vcl::biMinimize | vcl::biMaximize;

INSTANTIATE_TEST_SUITE_P(
    Forms, LookTest,
    ::testing::Values(
        LookCase{"MainWindowSingle", TFormBorderStyle::bsSingle, sysMin, {true, false, true, true, false}},
        LookCase{"ReportSizeable", TFormBorderStyle::bsSizeable, sysMax, {true, true, true, false, true}},
        LookCase{"AboutDialog", TFormBorderStyle::bsDialog, all, {true, false, true, false, false}},
        LookCase{"WaitNone", TFormBorderStyle::bsNone, 0, {false, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VclTest, CaptionShowsOnTheTitleBar)
{
    form->SetCaption("Brushwick 2.54");
    form->Show();
    EXPECT_EQ(probe.text(*form), "Brushwick 2.54");
}

TEST_F(VclTest, OuterSizeKeepsTheClientSizeOfTheLayout)
{
    // The report window: outer 648 x 277 holds a 640 x 229 list over a 21-pixel status bar.
    form->SetBorderStyle(TFormBorderStyle::bsSizeable);
    // The frame and title bar take 8 pixels across and 27 down: 648 - 8 = 640 and 277 - 27 = 250,
    // which is 229 + 21.
    form->SetBounds(0, 0, 648, 277);
    form->Show();
    EXPECT_EQ(probe.clientSize(*form).cx, 640);
    EXPECT_EQ(probe.clientSize(*form).cy, 250);
}

TEST_F(VclTest, ScreenCentredFormIsCentredWheneverShown)
{
    form->SetPosition(TPosition::poScreenCenter);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetClientSize(248, 58);
    TRect area = vcl::backend().workArea();
    form->Show();
    TRect at = probe.bounds(*form);
    // With bsNone the outer size equals the client size, so 248 x 58 can be used directly. In a
    // work area 1920 wide starting at 0, Left would be (1920 - 248) / 2 = 836; the tolerance of 1
    // absorbs rounding.
    EXPECT_NEAR(at.Left, area.Left + (area.Width() - 248) / 2, 1);
    EXPECT_NEAR(at.Top, area.Top + (area.Height() - 58) / 2, 1);
    // Moves the form off centre, so the last check passes only if the second Show centres it
    // again.
    form->SetBounds(0, 0, 248, 58);
    form->Hide();
    form->Show();
    EXPECT_NEAR(probe.bounds(*form).Left, area.Left + (area.Width() - 248) / 2, 1);
}

// A modal window is kept with the window it came from while it is up (a window manager
// keeps it above that one and minimises them together), as is a form given a popup
// parent; a form shown on its own, and one no longer shown, are tied to nothing.
TEST_F(VclTest, ModalAndPopupFormsAreKeptWithTheirOwnerWhileShown)
{
    form->Show();
    TForm dialog(nullptr);
    dialog.SetBorderStyle(TFormBorderStyle::bsDialog);
    TForm report(nullptr);
    for (TForm* modal : {&dialog, &report}) {
        modal->SetBounds(120, 90, 300, 200);
        std::uintptr_t ownerInside = 0;
        TRect placed;
        probe.whenModal([&] {
            ownerInside = probe.windowOwner(*modal);
            placed = probe.bounds(*modal);
            probe.requestClose(*modal);
        });
        modal->ShowModal();
        EXPECT_EQ(ownerInside, form->Handle()) << (modal == &dialog ? "dialog" : "report");
        // The tie keeps the place and size it was given.
        EXPECT_EQ(placed.Left, 120);
        EXPECT_EQ(placed.Top, 90);
        EXPECT_EQ(probe.windowOwner(*modal), 0u);
    }

    TForm wait(nullptr);
    wait.SetBorderStyle(TFormBorderStyle::bsNone);
    wait.SetPopupParent(form);
    wait.Show();
    EXPECT_EQ(probe.windowOwner(wait), form->Handle());
    wait.Hide();
    EXPECT_EQ(probe.windowOwner(wait), 0u);

    TForm plain(nullptr);
    plain.Show();
    EXPECT_EQ(probe.windowOwner(plain), 0u);
}

TEST_F(VclTest, ModalFormReturnsWhenClosedAndDisablesTheOthersMeanwhile)
{
    form->Show();
    TForm modal(nullptr);
    modal.SetCaption("List of deleted files");
    // Both flags start at the opposite of what is expected, so the test fails if the callback
    // never runs.
    bool ownerEnabledInside = true;
    bool modalVisibleInside = false;
    probe.whenModal([&] {
        ownerEnabledInside = probe.enabled(*form);
        modalVisibleInside = probe.visible(modal);
        probe.requestClose(modal);
    });
    int result = modal.ShowModal();
    // A close request that sets no modal result of its own ends the loop with mrCancel.
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(modalVisibleInside);
    EXPECT_TRUE(probe.enabled(*form));
    EXPECT_FALSE(probe.visible(modal));
    EXPECT_FALSE(modal.Visible());
}

TEST_F(VclTest, ModalResultFromAHandlerEndsTheModalLoop)
{
    TForm modal(nullptr);
    auto* ok = new TSpeedButton(&modal);
    ok->SetParent(&modal);
    ok->SetBounds(132, 57, 52, 66);
    ok->SetCaption("OK");
    // The handler only closes the form, so the result is mrCancel in spite of the button's
    // caption; the second run sets mrOk explicitly.
    ok->OnClick = [&](TObject*) { modal.Close(); };
    probe.whenModal([&] { probe.click(*ok); });
    EXPECT_EQ(modal.ShowModal(), mrCancel);
    // And it can be shown again: the form lives on, hidden.
    probe.whenModal([&] { modal.SetModalResult(mrOk); });
    EXPECT_EQ(modal.ShowModal(), mrOk);
}

TEST_F(VclTest, CloseQueryCanKeepTheFormOpen)
{
    bool allow = false;
    int asked = 0;
    // Both locals are captured by reference, so changing allow later alters the answer of the
    // handler already installed.
    form->OnCloseQuery = [&](TObject*, bool& canClose) {
        ++asked;
        canClose = allow;
    };
    form->Show();
    probe.requestClose(*form);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(probe.visible(*form));
    allow = true;
    probe.requestClose(*form);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(probe.visible(*form));
}

TEST_F(VclTest, ExceptionInCloseQueryKeepsTheFormOpen)
{
    form->OnCloseQuery = [](TObject*, bool&) { throw std::runtime_error("cannot save"); };
    form->Show();
    // The answer must be waiting before the close request, because the handler's exception is
    // shown in a box while that request is handled.
    box_recorder::setNextAnswer(mrOk);
    probe.requestClose(*form);
    EXPECT_TRUE(probe.visible(*form));
    auto box = box_recorder::takeLastBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, "cannot save");
}

// The application's main form and loop: the first created form, a session query that
// reaches its OnCloseQuery, and Run returning once it closes. One test, since the
// application object is one per process.
class MainFormForTest : public TForm {
public:
    explicit MainFormForTest(TComponent* owner)
        : TForm(owner)
    {
        SetCaption("Main");
        OnCreate = [this](TObject*) {
            ++created;
            throw std::runtime_error("error in FormCreate");
        };
        OnCloseQuery = [this](TObject*, bool& canClose) {
            ++queries;
            canClose = allowClose;
        };
    }
    int created = 0;
    int queries = 0;
    bool allowClose = false;
};

MainFormForTest* MainUnderTest = nullptr;
TForm* SecondUnderTest = nullptr;

TEST(ApplicationTest, FirstFormIsMainSessionQueryReachesItAndRunEndsWhenItCloses)
{
    NativeProbe& probe = NativeProbe::instance();
    box_recorder::setNextAnswer(mrOk); // the error box of FormCreate
    Application->CreateForm(MainUnderTest);
    Application->CreateForm(SecondUnderTest);
    auto box = box_recorder::takeLastBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, "error in FormCreate");
    EXPECT_EQ(MainUnderTest->created, 1); // and start-up went on
    EXPECT_EQ(Application->MainForm(), MainUnderTest);
    ASSERT_NE(SecondUnderTest, nullptr);

    bool sessionMayEnd = true;
    bool visibleDuringRun = false;
    bool busyAnswer = false;
    int queriesWhileBusy = -1, queriesAfterBusy = -1;
    // From inside Run's loop: a real click whose handler asks the session question (the
    // form refuses it), then lets the form close.
    auto* trigger = new TButton(MainUnderTest);
    trigger->SetParent(MainUnderTest);
    trigger->SetBounds(10, 10, 80, 25);
    trigger->OnClick = [&](TObject*) {
        visibleDuringRun = probe.visible(*MainUnderTest);
        {
            // Busy: the session may end, and OnCloseQuery runs only once the work is done.
            TBusySection busy;
            busyAnswer = probe.queryEndSession();
            queriesWhileBusy = MainUnderTest->queries;
        }
        queriesAfterBusy = MainUnderTest->queries;
        sessionMayEnd = probe.queryEndSession();
        MainUnderTest->allowClose = true;
        probe.requestClose(*MainUnderTest);
    };
    probe.later([&] { probe.click(*trigger); });
    Application->Run();
    EXPECT_TRUE(visibleDuringRun);
    EXPECT_FALSE(sessionMayEnd);
    EXPECT_TRUE(busyAnswer);
    EXPECT_EQ(queriesWhileBusy, 0);
    EXPECT_EQ(queriesAfterBusy, 1);
    EXPECT_EQ(MainUnderTest->queries, 3);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(probe.visible(*MainUnderTest));
    delete SecondUnderTest;
    delete MainUnderTest;
    EXPECT_EQ(Application->MainForm(), nullptr);
}

} // namespace

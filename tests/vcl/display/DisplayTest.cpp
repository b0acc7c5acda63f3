// Shown, painted, and read back from the display with no event loop run after: what the
// launch handler relies on when it shows the wait window and sweeps without looking at
// the queue, and when it repaints the status panel after every removal.
#include "Screen.h"

#include "vcl/Vcl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

int ScreenPixels::count(bool (*match)(std::uint32_t)) const
{
    int n = 0;
    for (std::uint32_t p : rgb)
        n += match(p) ? 1 : 0;
    return n;
}

namespace {

constexpr std::uint32_t kPictureArgb = 0xFF3366CCu;

bool isPicture(std::uint32_t p)
{
    return p == (kPictureArgb & 0xFFFFFFu);
}
bool isRed(std::uint32_t p)
{
    return (p >> 16) >= 200 && ((p >> 8) & 0xFF) <= 80 && (p & 0xFF) <= 80;
}

// A window of the wait window's make: no border, a raised panel, a single-border panel
// in it, and a picture, at a known place on the screen.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(nullptr);
        form->SetBorderStyle(TFormBorderStyle::bsNone);
        form->SetBorderIcons(0);
        form->SetBounds(kLeft, kTop, 248, 58);
        form->SetClientSize(248, 58);
        outer = new TPanel(form);
        outer->SetParent(form);
        outer->SetBounds(0, 0, 248, 58);
        inner = new TPanel(form);
        inner->SetParent(outer);
        inner->SetBounds(2, 2, 244, 54);
        inner->SetBevelOuter(TBevelCut::bvNone);
        inner->SetBorderStyle(TBorderStyle::bsSingle);
        image = new TImage(form);
        image->SetParent(inner);
        image->SetBounds(0, 0, 240, 50);
        image->Picture()->Assign(240, 50, std::vector<std::uint32_t>(240 * 50, kPictureArgb));
    }

    void TearDown() override { delete form; }

    ScreenPixels window() const
    {
        double s = screenScale();
        return readScreen(Bounds(int(kLeft * s), int(kTop * s), int(std::ceil(248 * s)), int(std::ceil(58 * s))));
    }

    int picturePixels() const { return int(240 * 50 * screenScale() * screenScale()); }

    static constexpr int kLeft = 150, kTop = 120;
    TForm* form = nullptr;
    TPanel* outer = nullptr;
    TPanel* inner = nullptr;
    TImage* image = nullptr;
};

TEST_F(DisplayTest, AShownFormStandsPaintedOnTheScreenWhenUpdateReturns)
{
    ASSERT_EQ(window().count(isPicture), 0);
    form->Show();
    form->Update();
    // No event loop from here on: what the X server holds is what the user sees.
    EXPECT_GE(window().count(isPicture), picturePixels() * 9 / 10);
}

TEST_F(DisplayTest, APanelsRepaintShowsItsNewCaptionAtOnce)
{
    image->SetVisible(false);
    inner->Font()->SetColor(RGBColor(255, 0, 0));
    inner->Font()->SetHeight(-20);
    inner->Font()->SetBold(true);
    form->Show();
    form->Update();
    ASSERT_EQ(window().count(isRed), 0);

    inner->SetCaption("WWWW");
    inner->Repaint();
    EXPECT_GT(window().count(isRed), 40);

    inner->SetCaption("");
    inner->Repaint();
    EXPECT_EQ(window().count(isRed), 0);
}

TEST_F(DisplayTest, KeepAlivePaintsWhatChangedWithoutTheEventLoop)
{
    image->SetVisible(false);
    inner->Font()->SetColor(RGBColor(255, 0, 0));
    inner->Font()->SetHeight(-20);
    form->Show();
    form->Update();
    inner->SetCaption("WWWW"); // invalidates only
    TBusySection busy;
    Application->KeepAlive();
    EXPECT_GT(window().count(isRed), 40);
}

// Busy work that calls KeepAlive is not taken for hung; the same work without it is, which
// shows that the check can tell.
TEST_F(DisplayTest, BusyWorkThatKeepsAliveAnswersTheWindowSystem)
{
    form->Show();
    form->Update();
    TBusySection busy;
    EXPECT_TRUE(answersTheWindowSystemWhileBusy(form->Handle(), [] { Application->KeepAlive(); }));
    EXPECT_FALSE(answersTheWindowSystemWhileBusy(form->Handle(), [] {}));
}

// Real input through the window system while busy: it waits in the queue, and acts once
// the work is done and the event loop runs.
TEST_F(DisplayTest, TheUsersClickAndTheManagersCloseWaitForTheBusySection)
{
    auto* button = new TButton(form);
    button->SetParent(inner);
    button->SetBounds(100, 10, 80, 25);
    std::vector<std::string> acted;
    button->OnClick = [&](TObject*) { acted.push_back("click"); };
    form->OnCloseQuery = [&](TObject*, bool& canClose) {
        acted.push_back("close query");
        canClose = false;
    };
    form->Show();
    form->Update();
    double s = screenScale();
    // The button's middle: the form at kLeft, kTop, the inner panel 2 + its 2-pixel edge.
    int x = int((kLeft + 2 + 2 + 100 + 40) * s), y = int((kTop + 2 + 2 + 10 + 12) * s);
    auto settle = [](int ms, bool keepAlive) {
        for (int i = 0; i < ms / 10; ++i) {
            if (keepAlive)
                Application->KeepAlive();
            else
                Application->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    {
        TBusySection busy;
        clickOnScreen(x, y);
        askWindowToClose(form->Handle());
        settle(600, true);
        EXPECT_TRUE(acted.empty());
    }
    settle(600, false);
    // Both, in the order the system's queue gives them: Win32 hands a posted message (the
    // close command) out before input that came earlier; X keeps the order they came in.
    std::sort(acted.begin(), acted.end());
    EXPECT_EQ(acted, (std::vector<std::string>{"click", "close query"}));
}

} // namespace

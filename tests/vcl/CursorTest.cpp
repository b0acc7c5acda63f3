// The cursor over a control, and the screen's (the hourglass while the program works),
// read back as the system shows it.
#include "VclFixture.h"

namespace {

TEST_F(VclTest, ControlCursorAndTheScreensOverEveryControl)
{
    auto* panel = place<TPanel>(form, 10, 10, 100, 50);
    auto* button = place<TButton>(form, 10, 80, 80, 25);
    panel->SetCursor(crHandPoint);
    form->Show();
    probe.processEvents();
    EXPECT_EQ(probe.cursorOver(*panel), crHandPoint);
    EXPECT_EQ(probe.cursorOver(*button), crArrow);

    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    EXPECT_EQ(probe.cursorOver(*panel), crHourGlass);
    EXPECT_EQ(probe.cursorOver(*button), crHourGlass);

    Screen->SetCursor(crDefault);
    EXPECT_EQ(probe.cursorOver(*panel), crHandPoint);
    EXPECT_EQ(probe.cursorOver(*button), crArrow);

    panel->SetCursor(crDefault);
    EXPECT_EQ(probe.cursorOver(*panel), crArrow);
}

TEST_F(VclTest, CursorSetBeforeTheWindowExistsReachesIt)
{
    auto* panel = new TPanel(form);
    panel->SetCursor(crIBeam);
    panel->SetParent(form);
    panel->SetBounds(10, 10, 100, 50);
    form->Show();
    EXPECT_EQ(probe.cursorOver(*panel), crIBeam);
}

} // namespace

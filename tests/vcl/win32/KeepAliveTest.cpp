// The system takes a window for hung when its thread has not looked at its queue for five
// seconds (IsHungAppWindow; Windows then shows a ghost, "Not Responding"). Busy work that
// calls KeepAlive is not taken for hung; the same work without it is, which shows that
// the check can tell (wine implements it as Windows does, from the last queue look).
#include "../VclFixture.h"

#include <windows.h>

namespace {

bool hungAfterBusyWork(TForm* form, bool keepAlive)
{
    TBusySection busy;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 6000) {
        Sleep(20);   // the work
        if (keepAlive)
            Application->KeepAlive();
    }
    return IsHungAppWindow(reinterpret_cast<HWND>(form->Handle())) != FALSE;
}

TEST_F(VclTest, BusyWorkThatKeepsAliveIsNotTakenForHung)
{
    form->Show();
    probe.processEvents();
    EXPECT_FALSE(hungAfterBusyWork(form, true));
    EXPECT_TRUE(hungAfterBusyWork(form, false));
}

} // namespace

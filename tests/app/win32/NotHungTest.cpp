// The system takes a window for hung when its thread has not looked at its queue for five
// seconds (IsHungAppWindow: Windows ghosts it and offers to end the program). A sweep
// longer than that keeps the windows alive. Win32 only: the program's tests run Qt
// offscreen, where no window manager pings; that KeepAlive answers the ping is shown by the
// display tests of the class library, on both flavours.
#include "../AppFixture.h"

#include "platform/Testing.h"

#include <windows.h>

#include <chrono>
#include <thread>

namespace {

using NotHungTest = ProgramTest;

TEST_F(NotHungTest, ASweepOfMoreThanFiveSecondsIsNotTakenForHung)
{
    TestDrive& drive = startOnDrive();
    const int directories = 65;
    for (int i = 0; i < directories; ++i)
        drive.makeFile("d" + std::to_string(i) + "/f.tmp", 1);
    probe.click(*Brushwick->CheckBox5);

    HWND main = reinterpret_cast<HWND>(Brushwick->Handle());
    HWND wait = reinterpret_cast<HWND>(FWait->Handle());
    DWORD start = 0;
    bool hungSeen = false;
    DWORD longest = 0;
    platform::testing::setBeforeEnterHook([&](const std::string&) {
        if (!start)
            start = GetTickCount();
        std::this_thread::sleep_for(std::chrono::milliseconds(90)); // a slow drive
        longest = GetTickCount() - start;
        if (longest > 5500)
            hungSeen = hungSeen || IsHungAppWindow(main) || IsHungAppWindow(wait);
        return true;
    });
    launch(ProbeKey::Enter);
    platform::testing::setBeforeEnterHook({});
    ASSERT_GT(longest, 5500u) << "the sweep was too quick to tell";
    EXPECT_FALSE(hungSeen);
    EXPECT_EQ(Totals.DeletedCount, directories);
}

} // namespace

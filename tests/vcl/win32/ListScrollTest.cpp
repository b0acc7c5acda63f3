// Win32 only: dragging the scroll thumb of a list longer than 65,535 rows reaches its end.
// WM_VSCROLL carries the thumb position in 16 bits; the list must take the scroll bar's own.
#include "Win32Input.h"
#include "VclFixture.h"

#include <windows.h>

#include <cstdio>
#include <iterator>

namespace {

INPUT mouse(DWORD flags, POINT at)
{
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = LONG((at.x * 65535 + w / 2) / (w - 1));
    in.mi.dy = LONG((at.y * 65535 + h / 2) / (h - 1));
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return in;
}

TEST_F(VclTest, DraggingTheThumbPastSixtyFiveThousandRowsReachesTheEnd)
{
    auto* list = place<TListBox>(form, 0, 0, 300, 200);
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "C:\\f%06d.tmp", i);
        list->Items()->Add(line);
    }
    form->Show();
    probe.processEvents();
    HWND window = reinterpret_cast<HWND>(list->Handle());
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(GetScrollBarInfo(window, OBJID_VSCROLL, &bar));
    // The thumb, in screen coordinates: from its middle to the end of the trough (beyond
    // the bar the system puts the thumb back where it was).
    POINT grab{(bar.rcScrollBar.left + bar.rcScrollBar.right) / 2,
               bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2};
    POINT drop{grab.x, bar.rcScrollBar.bottom - GetSystemMetrics(SM_CYVSCROLL) - 1};
    probe::makeForeground(window);
    // All at once: the scroll bar tracks the drag in a loop of its own, inside the press.
    INPUT drag[] = {mouse(MOUSEEVENTF_MOVE, grab), mouse(MOUSEEVENTF_LEFTDOWN, grab),
                    mouse(MOUSEEVENTF_MOVE, POINT{grab.x, (grab.y + drop.y) / 2}), mouse(MOUSEEVENTF_MOVE, drop),
                    mouse(MOUSEEVENTF_LEFTUP, drop)};
    SendInput(UINT(std::size(drag)), drag, sizeof(INPUT));
    probe::settle(100);
    // Far into the list: the 16 bits of WM_VSCROLL would have wrapped it to the start.
    EXPECT_GT(probe.listTopIndex(*list), n * 3 / 4);
}

} // namespace

// Win32 only: a hint is a tool of the program's one tooltip window, and the tool goes when
// the control's window goes, not left behind for a window that no longer exists. Qt keeps
// a tooltip on its widget, which takes it along. Hints as tooltips on both back ends:
// HintTest in the contract suite.
#include "VclFixture.h"

#include <windows.h>

#include <commctrl.h>

namespace {

BOOL CALLBACK findToolTip(HWND window, LPARAM found)
{
    wchar_t name[64];
    if (GetClassNameW(window, name, 64) && lstrcmpiW(name, TOOLTIPS_CLASSW) == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

TEST_F(VclTest, HintToolGoesWithTheControlsWindow)
{
    auto* button = place<TButton>(form, 10, 10, 60, 20);
    button->SetHint("Checks every box");
    button->SetShowHint(true);
    form->Show();
    HWND window = reinterpret_cast<HWND>(button->Handle());
    HWND parent = GetParent(window);
    delete button;
    // Asked by the old handle and parent: the tool is gone with the window.
    HWND tip = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findToolTip, reinterpret_cast<LPARAM>(&tip));
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = parent;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    EXPECT_FALSE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
}

} // namespace

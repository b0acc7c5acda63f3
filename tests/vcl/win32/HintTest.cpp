// Win32 only: a hint is a tool of the program's tooltip window while ShowHint is on, with
// the hint's text, and goes when the control's window goes.
#include "VclFixture.h"

#include "vcl/win32/Wide.h"

#include <optional>
#include <string>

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

// The text of the tool for `control`, or nothing when it has none.
std::optional<std::string> toolText(HWND control)
{
    HWND tip = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findToolTip, reinterpret_cast<LPARAM>(&tip));
    if (!tip)
        return std::nullopt;
    wchar_t text[256] = {};
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    if (!SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)))
        return std::nullopt;
    return vcl::win32::toUtf8(text, lstrlenW(text));
}

TEST_F(VclTest, HintIsAToolWhileShowHintIsOn)
{
    auto* button = place<TButton>(form, 10, 10, 60, 20);
    button->SetHint("Checks every box");
    form->Show();
    HWND window = reinterpret_cast<HWND>(button->Handle());
    EXPECT_FALSE(toolText(window).has_value());
    button->SetShowHint(true);
    EXPECT_EQ(toolText(window), std::optional<std::string>("Checks every box"));
    button->SetHint("Unchecks every box");
    EXPECT_EQ(toolText(window), std::optional<std::string>("Unchecks every box"));
    button->SetShowHint(false);
    EXPECT_FALSE(toolText(window).has_value());
    button->SetShowHint(true);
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

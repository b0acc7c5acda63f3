/*
 * Registers a control's hint by removing its old entry from the shared tooltip window and, when
 * wanted, adding a new one.
 */
#include "vcl/win32/ToolTips.h"

#include <commctrl.h>

namespace vcl::win32 {

namespace {

HWND toolTipWindow()
{
    static HWND tip = nullptr;
    // A destroyed window leaves a stale handle, so IsWindow makes the next call create another,
    // without the earlier tools.
    if (!tip || !IsWindow(tip)) {
        tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    }
    return tip;
}

TOOLINFOW toolFor(HWND control, wchar_t* text)
{
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE; // accepted by common controls 5 and 6 alike
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    // Parent and control handle together identify the tool, so removal finds it only while the
    // parent is unchanged.
    tool.hwnd = GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    return tool;
}

} // namespace

void setToolTip(HWND control, const std::wstring& text, bool show)
{
    if (!control)
        return;
    HWND tip = toolTipWindow();
    std::wstring copy = text;
    TOOLINFOW tool = toolFor(control, copy.data());
    // Deleting first prevents duplicates when the text changes.
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (show)
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace vcl::win32

// Acting as the user: real input through SendInput, and the system's own messages where
// the system sends them (the close button's SC_CLOSE, the session end query).
#include "Win32Input.h"
#include "Win32Probe.h"

#include "platform/win32/Wide.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Counts LB_SETCOUNT per list window, seen by a hook on the thread's window procedure
// calls: installed before any window exists, so every count is seen.
std::map<HWND, int> g_setCounts;

LRESULT CALLBACK watchCalls(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == LB_SETCOUNT)
            ++g_setCounts[call->hwnd];
        else if (call->message == WM_NCCREATE)
            g_setCounts.erase(call->hwnd); // a handle may be reused by a new window
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

const HHOOK g_hook = SetWindowsHookExW(WH_CALLWNDPROC, watchCalls, nullptr, GetCurrentThreadId());

WORD virtualKey(ProbeKey key, bool& shift)
{
    shift = false;
    switch (key) {
    case ProbeKey::Tab: return VK_TAB;
    case ProbeKey::ShiftTab: shift = true; return VK_TAB;
    case ProbeKey::Enter: return VK_RETURN;
    case ProbeKey::Escape: return VK_ESCAPE;
    case ProbeKey::Space: return VK_SPACE;
    case ProbeKey::Down: return VK_DOWN;
    case ProbeKey::Up: return VK_UP;
    case ProbeKey::PageDown: return VK_NEXT;
    case ProbeKey::PageUp: return VK_PRIOR;
    case ProbeKey::Home: return VK_HOME;
    case ProbeKey::End: return VK_END;
    case ProbeKey::LetterA: return 'A';
    }
    return 0;
}

POINT centreOf(HWND window)
{
    RECT r;
    GetClientRect(window, &r);
    POINT p{r.right / 2, r.bottom / 2};
    ClientToScreen(window, &p);
    return p;
}

struct PendingModal {
    std::function<void()> action;
    HWND activeBefore = nullptr;
    DWORD since = 0;
};
PendingModal g_pending;
UINT_PTR g_timer = 0;

void CALLBACK lookForModal(HWND, UINT, UINT_PTR, DWORD)
{
    HWND active = GetActiveWindow();
    bool appeared = active && active != g_pending.activeBefore && IsWindowVisible(active) && IsWindowEnabled(active);
    if (!appeared && GetTickCount() - g_pending.since < 10000)
        return;
    KillTimer(nullptr, g_timer);
    g_timer = 0;
    auto action = std::move(g_pending.action);
    g_pending.action = nullptr;
    if (appeared && action)
        action();
}

// later(): a thread timer, whose procedure any loop's DispatchMessageW calls (a thread
// message would be dropped by a dialog's loop).
std::vector<std::function<void()>> g_later;
UINT_PTR g_laterTimer = 0;

void CALLBACK runLater(HWND, UINT, UINT_PTR, DWORD)
{
    KillTimer(nullptr, g_laterTimer);
    g_laterTimer = 0;
    auto actions = std::move(g_later);
    g_later.clear();
    for (auto& action : actions)
        action();
}

BOOL CALLBACK firstStaticText(HWND child, LPARAM data)
{
    wchar_t cls[16];
    GetClassNameW(child, cls, 16);
    if (lstrcmpiW(cls, L"STATIC") == 0 && GetWindowTextLengthW(child) > 0) {
        *reinterpret_cast<std::string*>(data) = windowText(child);
        return FALSE;
    }
    return TRUE;
}

struct Collected {
    std::vector<HWND> windows;
};

BOOL CALLBACK collectTopLevel(HWND window, LPARAM data)
{
    reinterpret_cast<Collected*>(data)->windows.push_back(window);
    return TRUE;
}

} // namespace

NativeProbe& NativeProbe::instance()
{
    static Win32Probe probe;
    (void)g_hook;
    return probe;
}

int Win32Probe::listRefreshes(TListBox& list)
{
    auto found = g_setCounts.find(windowOf(list));
    return found == g_setCounts.end() ? 0 : found->second;
}

void Win32Probe::click(TControl& control)
{
    HWND window = windowOf(control);
    probe::makeForeground(window);
    probe::clickAt(centreOf(window));
}

void Win32Probe::doubleClick(TControl& control)
{
    HWND window = windowOf(control);
    probe::makeForeground(window);
    probe::doubleClickAt(centreOf(window));
}

TCursor Win32Probe::cursorOver(TControl& control)
{
    // What the system does when the mouse moves over the window: WM_SETCURSOR, whose
    // handler sets the cursor.
    HWND window = windowOf(control);
    SetCursor(nullptr);
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    HCURSOR shown = GetCursor();
    struct Known {
        TCursor cursor;
        const wchar_t* id;
    } known[] = {{crArrow, IDC_ARROW}, {crHourGlass, IDC_WAIT}, {crHandPoint, IDC_HAND},       {crIBeam, IDC_IBEAM},
                 {crCross, IDC_CROSS}, {crNo, IDC_NO},          {crAppStart, IDC_APPSTARTING}, {crHelp, IDC_HELP}};
    for (const Known& k : known)
        if (shown == LoadCursorW(nullptr, k.id))
            return k.cursor;
    return crDefault; // none of those
}

void Win32Probe::pressKey(TControl& target, ProbeKey key)
{
    HWND window = windowOf(target);
    probe::makeForeground(window);
    SetFocus(window);
    bool shift = false;
    WORD vk = virtualKey(key, shift);
    probe::sendKey(vk, shift);
}

void Win32Probe::pressKeyHere(TControl& inWindow, ProbeKey key)
{
    probe::makeForeground(GetAncestor(windowOf(inWindow), GA_ROOT));
    bool shift = false;
    WORD vk = virtualKey(key, shift);
    probe::sendKey(vk, shift);
}

void Win32Probe::pressAlt(TCustomForm& form, char letter)
{
    HWND window = windowOf(form);
    probe::makeForeground(window);
    char upper = (letter >= 'a' && letter <= 'z') ? char(letter - 'a' + 'A') : letter;
    probe::sendKey(WORD(upper), false, true);
}

void Win32Probe::pickComboItem(TCustomComboBox& combo, int index)
{
    // As the user does: open the list with a click, click the row.
    HWND window = windowOf(combo);
    probe::makeForeground(window);
    probe::clickAt(centreOf(window));
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(window, &info);
    RECT row{};
    SendMessageW(info.hwndList, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&row));
    POINT p{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    ClientToScreen(info.hwndList, &p);
    probe::clickAt(p);
}

void Win32Probe::dropDown(TCustomComboBox& combo, bool open)
{
    SendMessageW(windowOf(combo), CB_SHOWDROPDOWN, open ? TRUE : FALSE, 0);
    probe::settle();
}

void Win32Probe::dragListThumbToEnd(TListBox& list)
{
    HWND window = windowOf(list);
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    if (!GetScrollBarInfo(window, OBJID_VSCROLL, &bar))
        return;
    // The thumb, on the screen: from its middle to the end of the trough (beyond the bar
    // the system puts the thumb back where it was).
    POINT grab{(bar.rcScrollBar.left + bar.rcScrollBar.right) / 2,
               bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2};
    POINT drop{grab.x, bar.rcScrollBar.bottom - GetSystemMetrics(SM_CYVSCROLL) - 1};
    probe::makeForeground(window);
    // All at once: the scroll bar tracks the drag in a loop of its own, inside the press.
    probe::dragAlong({grab, POINT{grab.x, (grab.y + drop.y) / 2}, drop});
    probe::settle(100);
}

void Win32Probe::requestClose(TCustomForm& form)
{
    // What the title bar's close button sends.
    PostMessageW(windowOf(form), WM_SYSCOMMAND, SC_CLOSE, 0);
    probe::settle();
}

bool Win32Probe::queryEndSession()
{
    // As the system does: ask every top-level window of the program; one "no" is enough.
    Collected all;
    EnumThreadWindows(GetCurrentThreadId(), collectTopLevel, reinterpret_cast<LPARAM>(&all));
    bool mayEnd = true;
    for (HWND window : all.windows)
        if (IsWindow(window) && !SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF))
            mayEnd = false;
    return mayEnd;
}

void Win32Probe::endSession()
{
    Collected all;
    EnumThreadWindows(GetCurrentThreadId(), collectTopLevel, reinterpret_cast<LPARAM>(&all));
    for (HWND window : all.windows)
        if (IsWindow(window))
            SendMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
}

void Win32Probe::whenModal(std::function<void()> action)
{
    g_pending.action = std::move(action);
    g_pending.activeBefore = GetActiveWindow();
    g_pending.since = GetTickCount();
    if (!g_timer)
        g_timer = SetTimer(nullptr, 0, 30, lookForModal);
}

void Win32Probe::pressOnModal(ProbeKey key)
{
    // The modal box's own loop handles the key (its dialog keyboard interface): no waiting
    // here, which would run a loop inside it.
    HWND active = GetActiveWindow();
    if (active && GetForegroundWindow() != active)
        SetForegroundWindow(active);
    bool shift = false;
    WORD vk = virtualKey(key, shift);
    probe::sendKey(vk, shift, false, false);
}

void Win32Probe::pressAltOnModal(char letter)
{
    HWND active = GetActiveWindow();
    if (active && GetForegroundWindow() != active)
        SetForegroundWindow(active);
    char upper = (letter >= 'a' && letter <= 'z') ? char(letter - 'a' + 'A') : letter;
    probe::sendKey(WORD(upper), false, true, false);
}

std::string Win32Probe::modalText()
{
    std::string text;
    EnumChildWindows(GetActiveWindow(), firstStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

namespace {

struct BoxParts {
    HWND text = nullptr;
    std::vector<HWND> buttons;
};

BOOL CALLBACK collectBoxParts(HWND child, LPARAM data)
{
    auto& parts = *reinterpret_cast<BoxParts*>(data);
    wchar_t cls[16];
    GetClassNameW(child, cls, 16);
    if (lstrcmpiW(cls, L"BUTTON") == 0)
        parts.buttons.push_back(child);
    else if (lstrcmpiW(cls, L"STATIC") == 0 && GetWindowTextLengthW(child) > 0 && !parts.text)
        parts.text = child;
    return TRUE;
}

} // namespace

NativeBoxLook Win32Probe::modalBoxLook()
{
    HWND box = GetActiveWindow();
    NativeBoxLook look;
    RECT outer, client;
    GetWindowRect(box, &outer);
    GetClientRect(box, &client);
    look.frame = Bounds(toDesign(outer.left), toDesign(outer.top), toDesign(client.right), toDesign(client.bottom));
    BoxParts parts;
    EnumChildWindows(box, collectBoxParts, reinterpret_cast<LPARAM>(&parts));
    for (HWND button : parts.buttons) {
        RECT r;
        GetWindowRect(button, &r);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
        look.buttons.push_back(TRect{toDesign(r.left), toDesign(r.top), toDesign(r.right), toDesign(r.bottom)});
    }
    std::sort(look.buttons.begin(), look.buttons.end(), [](const TRect& a, const TRect& b) { return a.Left < b.Left; });
    if (parts.text) {
        look.textFont = windowFont(parts.text);
        // Lines as the static control breaks them: its text measured at its own width.
        RECT r;
        GetClientRect(parts.text, &r);
        auto font = reinterpret_cast<HFONT>(SendMessageW(parts.text, WM_GETFONT, 0, 0));
        HDC dc = GetDC(parts.text);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        std::wstring text(size_t(GetWindowTextLengthW(parts.text)) + 1, L'\0');
        text.resize(size_t(GetWindowTextW(parts.text, text.data(), int(text.size()))));
        RECT measured{0, 0, r.right, 0};
        DrawTextW(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        SelectObject(dc, old);
        ReleaseDC(parts.text, dc);
        look.textLines = tm.tmHeight > 0 ? int(measured.bottom / tm.tmHeight) : 0;
    }
    return look;
}

void Win32Probe::later(std::function<void()> action)
{
    g_later.push_back(std::move(action));
    if (!g_laterTimer)
        g_laterTimer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, runLater);
}

void Win32Probe::processEvents()
{
    probe::settle();
}

void Win32Probe::paintNow(TControl& control)
{
    RedrawWindow(windowOf(control), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

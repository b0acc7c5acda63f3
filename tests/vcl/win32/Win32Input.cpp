#include "Win32Input.h"

#include "vcl/Vcl.h"

#include <vector>

namespace probe {

void settle(int quietMs)
{
    DWORD start = GetTickCount();
    DWORD quietSince = GetTickCount();
    while (GetTickCount() - start < 5000) {
        // Timers do not count: a thread timer whose procedure is running (the probe's own,
        // which may be what called us) stays flagged in the queue until it returns.
        if ((HIWORD(GetQueueStatus(QS_ALLINPUT)) & ~QS_TIMER) != 0) {
            Application->ProcessMessages();
            quietSince = GetTickCount();
            continue;
        }
        if (GetTickCount() - quietSince >= DWORD(quietMs))
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void makeForeground(HWND window)
{
    HWND root = GetAncestor(window, GA_ROOT);
    if (GetForegroundWindow() != root) {
        SetForegroundWindow(root);
        settle(20);
    }
}

namespace {

INPUT key(WORD vk, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = WORD(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    // The arrows and the keys above them, not the keypad's keys of the same codes.
    if ((vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE)
        in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    return in;
}

INPUT mouseAt(DWORD flags, POINT screen)
{
    // Absolute coordinates are 0..65535 over the primary screen.
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = LONG((screen.x * 65535 + w / 2) / (w - 1));
    in.mi.dy = LONG((screen.y * 65535 + h / 2) / (h - 1));
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return in;
}

} // namespace

void sendKey(WORD vk, bool shift, bool alt, bool wait)
{
    std::vector<INPUT> inputs;
    if (alt)
        inputs.push_back(key(VK_MENU, false));
    if (shift)
        inputs.push_back(key(VK_SHIFT, false));
    inputs.push_back(key(vk, false));
    inputs.push_back(key(vk, true));
    if (shift)
        inputs.push_back(key(VK_SHIFT, true));
    if (alt)
        inputs.push_back(key(VK_MENU, true));
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
    if (wait)
        settle();
}

void clickAt(POINT screen)
{
    INPUT move = mouseAt(MOUSEEVENTF_MOVE, screen);
    SendInput(1, &move, sizeof(INPUT));
    settle(20);
    INPUT click[] = {mouseAt(MOUSEEVENTF_LEFTDOWN, screen), mouseAt(MOUSEEVENTF_LEFTUP, screen)};
    SendInput(2, click, sizeof(INPUT));
    settle();
}

void doubleClickAt(POINT screen)
{
    INPUT move = mouseAt(MOUSEEVENTF_MOVE, screen);
    SendInput(1, &move, sizeof(INPUT));
    settle(20);
    // Both clicks in one go: within the double-click time, whatever the settling takes.
    INPUT clicks[] = {mouseAt(MOUSEEVENTF_LEFTDOWN, screen), mouseAt(MOUSEEVENTF_LEFTUP, screen),
                      mouseAt(MOUSEEVENTF_LEFTDOWN, screen), mouseAt(MOUSEEVENTF_LEFTUP, screen)};
    SendInput(4, clicks, sizeof(INPUT));
    settle();
}

void dragAlong(std::initializer_list<POINT> screen)
{
    if (screen.size() == 0)
        return;
    std::vector<INPUT> inputs{mouseAt(MOUSEEVENTF_MOVE, *screen.begin()),
                              mouseAt(MOUSEEVENTF_LEFTDOWN, *screen.begin())};
    for (auto p = screen.begin() + 1; p != screen.end(); ++p)
        inputs.push_back(mouseAt(MOUSEEVENTF_MOVE, *p));
    inputs.push_back(mouseAt(MOUSEEVENTF_LEFTUP, *(screen.end() - 1)));
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

} // namespace probe

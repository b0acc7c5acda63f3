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
    // Absolute coordinates are 0..65535 over the primary screen.
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in[3]{};
    for (auto& i : in) {
        i.type = INPUT_MOUSE;
        i.mi.dx = LONG((screen.x * 65535 + w / 2) / (w - 1));
        i.mi.dy = LONG((screen.y * 65535 + h / 2) / (h - 1));
    }
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in[0], sizeof(INPUT));
    settle(20);
    SendInput(2, &in[1], sizeof(INPUT));
    settle();
}

void doubleClickAt(POINT screen)
{
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in[5]{};
    for (auto& i : in) {
        i.type = INPUT_MOUSE;
        i.mi.dx = LONG((screen.x * 65535 + w / 2) / (w - 1));
        i.mi.dy = LONG((screen.y * 65535 + h / 2) / (h - 1));
    }
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in[0], sizeof(INPUT));
    settle(20);
    // Both clicks in one go: within the double-click time, whatever the settling takes.
    in[1].mi.dwFlags = in[3].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    in[2].mi.dwFlags = in[4].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(4, &in[1], sizeof(INPUT));
    settle();
}

} // namespace probe

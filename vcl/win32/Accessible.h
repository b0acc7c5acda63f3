#pragma once
// Our windows as MSAA sees them. A window that answers WM_GETOBJECT with answerGetObject
// hands out the system's own object for it (CreateStdAccessibleObject: place, state,
// parent, children), with the role, name, description and default action that its lookup
// gives in place of the system's. The lookup runs at each call, by the window handle: an
// object a reader keeps after the window is gone answers as the system's does then.
#include <windows.h>

#include <string>

namespace vcl::win32 {

struct AccessibleAnswer {
    LONG role = 0;        // 0: the system's
    bool hasName = false; // else the system's (the window text)
    std::wstring name;
    std::wstring description;
    bool pressable = false; // default action "Press": kAccessiblePress sent to the window
};
// For OBJID_CLIENT or OBJID_WINDOW; false: the system's object answers alone.
using AccessibleLookup = bool (*)(HWND window, LONG object, AccessibleAnswer& answer);

// Sent (not posted) to the window when a reader does its default action.
constexpr UINT kAccessiblePress = WM_APP + 0x1A;

// WM_GETOBJECT: our answer for the object asked for, 0 where the lookup has none (the
// system's object then).
LRESULT answerGetObject(HWND window, WPARAM wParam, LPARAM lParam, AccessibleLookup lookup);
// The role the system's own proxies give a control of a system class (wine's give every
// window a plain client): push button, check box, combo box, static text, group box, list;
// 0 for another class.
LONG systemControlRole(HWND window);
// A system control made outside our peers (a dialog's buttons) answers with its class's
// role, and a reader's default action clicks a push button.
void speakAsItsClass(HWND control);
// A reader may read the window's name out now.
void announceNameChange(HWND window);
// Text as a reader gets a caption: without its "&" marks ("&&" is one "&").
std::wstring withoutMnemonic(const std::wstring& caption);

} // namespace vcl::win32

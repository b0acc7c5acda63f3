// The probe's MSAA reader: what AccessibleObjectFromWindow hands out for a window (the
// object a screen reader asks for), and the name-change events a reader is sent.
#include "Win32Probe.h"

#include "platform/win32/Wide.h"

#include <oleacc.h>

#include <map>

namespace {

// A role without a name here keeps its number, so ROLE_SYSTEM_TEXT reads as "role 42" and a failed
// comparison still shows what was found.
std::string roleName(LONG role)
{
    switch (role) {
    case ROLE_SYSTEM_PUSHBUTTON: return "push button";
    case ROLE_SYSTEM_WINDOW: return "frame";
    case ROLE_SYSTEM_DIALOG: return "dialog";
    case ROLE_SYSTEM_STATUSBAR: return "status bar";
    case ROLE_SYSTEM_COMBOBOX: return "combo box";
    case ROLE_SYSTEM_STATICTEXT: return "label";
    case ROLE_SYSTEM_CHECKBUTTON: return "check box";
    case ROLE_SYSTEM_PANE: return "pane";
    case ROLE_SYSTEM_GRAPHIC: return "graphic";
    case ROLE_SYSTEM_CLIENT: return "client";
    case ROLE_SYSTEM_GROUPING: return "grouping";
    case ROLE_SYSTEM_LIST: return "list";
    default: return "role " + std::to_string(role);
    }
}

// Takes ownership of the string: it is freed here and must not be used afterwards. Null gives an
// empty string.
std::string taken(BSTR text)
{
    std::string out = text ? platform::win32::toUtf8({text, SysStringLen(text)}) : std::string();
    SysFreeString(text);
    return out;
}

NativeAccessible read(HWND window, LONG object, int depth)
{
    // The static makes this run once, on the thread that reads first. The result is not needed
    // later.
    static bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    (void)com;
    NativeAccessible a;
    a.depth = depth;
    IAccessible* acc = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(object), IID_IAccessible, reinterpret_cast<void**>(&acc)))
        || !acc) {
        // Tells a window without an accessible object from one whose role could not be read, which
        // leaves the role at its default.
        a.role = "none";
        return a;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    // CHILDID_SELF asks about the object itself rather than one of its simple children; every
    // query below passes it.
    self.lVal = CHILDID_SELF;
    VARIANT role;
    VariantInit(&role);
    if (SUCCEEDED(acc->get_accRole(self, &role)) && role.vt == VT_I4)
        a.role = roleName(role.lVal);
    VariantClear(&role);
    BSTR text = nullptr;
    // Compared with S_OK because S_FALSE is a success code too, meaning that there is no name.
    if (acc->get_accName(self, &text) == S_OK)
        a.name = taken(text);
    a.label = a.name;
    text = nullptr;
    if (acc->get_accDescription(self, &text) == S_OK)
        a.description = taken(text);
    text = nullptr;
    if (acc->get_accDefaultAction(self, &text) == S_OK)
        a.pressAction = taken(text) == "Press";
    VARIANT state;
    VariantInit(&state);
    if (SUCCEEDED(acc->get_accState(self, &state)) && state.vt == VT_I4)
        a.focused = (state.lVal & STATE_SYSTEM_FOCUSED) != 0;
    VariantClear(&state);
    acc->Release();
    return a;
}

// Lists the tree in preorder: each window comes before its children, which are one level deeper. A
// hidden window is left out together with everything inside it.
void walk(HWND window, int depth, std::vector<NativeAccessible>& out)
{
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        out.push_back(read(child, OBJID_CLIENT, depth));
        walk(child, depth + 1, out);
    }
}

std::map<HWND, int> g_notices;

void CALLBACK countNotice(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD)
{
    // The event is also raised for other parts of a window, such as a list item; only the window
    // and its client area count here.
    if (event == EVENT_OBJECT_NAMECHANGE && (object == OBJID_CLIENT || object == OBJID_WINDOW))
        ++g_notices[window];
}

} // namespace

NativeAccessible Win32Probe::accessible(TControl& control)
{
    // A form is its window object (the frame a reader names by its caption).
    bool form = dynamic_cast<TCustomForm*>(&control) != nullptr;
    return read(windowOf(control), form ? OBJID_WINDOW : OBJID_CLIENT, 0);
}

// The form itself is entry 0 at depth 0, and its direct children are at depth 1.
std::vector<NativeAccessible> Win32Probe::accessibleTree(TCustomForm& form)
{
    std::vector<NativeAccessible> tree{read(windowOf(form), OBJID_WINDOW, 0)};
    walk(windowOf(form), 1, tree);
    return tree;
}

// Relies on the modal box being this thread's active window at the time of the call; with none
// active, the result is a default object.
NativeAccessible Win32Probe::accessibleModal()
{
    HWND box = GetActiveWindow();
    return box ? read(box, OBJID_CLIENT, 0) : NativeAccessible{};
}

NativeAccessible Win32Probe::accessibleModalFocus()
{
    HWND focus = GetFocus();
    return focus ? read(focus, OBJID_CLIENT, 1) : NativeAccessible{};
}

// The hook is installed by the first call, so earlier name changes are not counted. The count is
// never reset: call once before the change, once after it, and compare the two.
int Win32Probe::nameNotices(TControl& control)
{
    // Out of context: the events come through this thread's queue.
    static HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, countNotice,
                                                GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    (void)hook;
    // Runs the queue so that notices already waiting reach countNotice before the count is read.
    processEvents();
    return g_notices[windowOf(control)];
}

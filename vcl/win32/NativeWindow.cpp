/*
 * Creates native windows, ties each to its NativeWindow object and routes their messages. Windows
 * of our own classes come in through the class procedure and system controls through a subclass
 * procedure, and both end in dispatch. That offers a notification to the child it came from, then
 * the message to onMessage, then to the default handling. The tie is a window property, set by
 * attach and removed by detach at WM_NCDESTROY. The id counter and the id map are shared by all
 * windows without a lock, so windows belong on one thread.
 */
#include "vcl/win32/NativeWindow.h"

#include "vcl/win32/Icons.h"

#include <commctrl.h>

#include <cstdio>
#include <exception>
#include <unordered_map>

namespace vcl::win32 {

const wchar_t* const kFormClassName = L"BrushwickForm";
const wchar_t* const kChildClassName = L"BrushwickWindow";

namespace {

const wchar_t* const kPeerProperty = L"Brushwick.Peer";

// Control ids start well above IDOK..IDHELP: IsDialogMessageW sends WM_COMMAND(IDOK) for
// Enter and WM_COMMAND(IDCANCEL) for Escape, which must not look like one of our controls.
UINT g_nextId = 1000;
// WM_MEASUREITEM of a CBS_OWNERDRAWFIXED combo arrives inside CreateWindowExW, before
// the handle is known: it names the control only by its id.
std::unordered_map<UINT, NativeWindow*> g_byId;

UnhandledExceptionHook g_hook = nullptr;

// Hands out 1000 up to 0xEFFF, then starts again at 1000.
UINT allocateId()
{
    UINT id = g_nextId++;
    if (g_nextId >= 0xF000) // stay clear of the 0xFxxx system-command range
        g_nextId = 1000;
    return id;
}

} // namespace

struct WindowProcedures {
    static LRESULT CALLBACK own(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = NativeWindow::fromHandle(window);
        // WM_NCCREATE carries the `this` that createOwn passed as the creation parameter.
        // Attaching here lets this message and WM_CREATE already reach dispatch.
        if (!self && message == WM_NCCREATE) {
            self = static_cast<NativeWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            if (self)
                self->attach(window);
        }
        // Messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object yet and get
        // the default handling.
        if (!self)
            return DefWindowProcW(window, message, wParam, lParam);
        return self->dispatch(message, wParam, lParam);
    }

    static LRESULT CALLBACK subclassed(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR data)
    {
        // The object comes from the reference data given to SetWindowSubclass, so no property
        // lookup is needed.
        auto* self = reinterpret_cast<NativeWindow*>(data);
        (void)window;
        return self->dispatch(message, wParam, lParam);
    }
};

namespace {

void registerClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WindowProcedures::own;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class brush may be a system colour index, which must be passed plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    // The program's icon resource, where the executable has one.
    wc.hIcon = resourceIcon(GetSystemMetrics(SM_CXICON));
    wc.hIconSm = resourceIcon(GetSystemMetrics(SM_CXSMICON));
    if (!wc.hIcon)
        wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.lpszClassName = kFormClassName;
    RegisterClassExW(&wc);
    // The child class is registered from the same structure, without the icons.
    wc.hIcon = wc.hIconSm = nullptr;
    wc.lpszClassName = kChildClassName;
    RegisterClassExW(&wc);
}

} // namespace

// Derived parts are already gone here, so messages sent by DestroyWindow reach only this class's
// virtual methods. A derived class that needs its own handlers during destruction must call
// destroy() in its own destructor. The id outlives each window and is dropped only here.
NativeWindow::~NativeWindow()
{
    destroy();
    if (m_id)
        g_byId.erase(m_id);
}

NativeWindow* NativeWindow::fromHandle(HWND window)
{
    return window ? static_cast<NativeWindow*>(GetPropW(window, kPeerProperty)) : nullptr;
}

HWND NativeWindow::createOwn(DWORD exStyle, DWORD style, const std::wstring& text, HWND parent, const RECT& r)
{
    registerClasses();
    // One object has at most one window: creating again replaces the old one but keeps the child
    // id.
    destroy();
    bool child = (style & WS_CHILD) != 0;
    if (child && !m_id) {
        m_id = allocateId();
        g_byId[m_id] = this;
    }
    // For a child window this argument is its id; for a top-level window it would be a menu.
    HMENU menuOrId = child ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(m_id)) : nullptr;
    CreateWindowExW(exStyle, child ? kChildClassName : kFormClassName, text.c_str(), style, r.left, r.top,
                    r.right - r.left, r.bottom - r.top, parent, menuOrId, GetModuleHandleW(nullptr), this);
    // attach set m_handle during WM_NCCREATE. If creation fails after that, WM_NCDESTROY has
    // cleared it again, so the result is null.
    return m_handle;
}

// The id is entered in the map before the window is created, so that reflect can find the object
// during creation. The handle is attached only afterwards, so messages sent to the control while
// it is being created do not reach onMessage.
HWND NativeWindow::createSystem(const wchar_t* className, DWORD exStyle, DWORD style, const std::wstring& text,
                                HWND parent, const RECT& r)
{
    destroy();
    if (!m_id) {
        m_id = allocateId();
        g_byId[m_id] = this;
    }
    HWND window = CreateWindowExW(exStyle, className, text.c_str(), style | WS_CHILD, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(m_id)),
                                  GetModuleHandleW(nullptr), nullptr);
    if (window) {
        attach(window);
        SetWindowSubclass(window, WindowProcedures::subclassed, 1, reinterpret_cast<DWORD_PTR>(this));
        m_subclassed = true;
    }
    return m_handle;
}

void NativeWindow::destroy()
{
    if (m_handle)
        DestroyWindow(m_handle); // WM_NCDESTROY detaches
}

void NativeWindow::attach(HWND window)
{
    m_handle = window;
    SetPropW(window, kPeerProperty, this);
}

void NativeWindow::detach()
{
    if (!m_handle)
        return;
    RemovePropW(m_handle, kPeerProperty);
    // The procedure and the id 1 together name the subclass, so they must match those in
    // createSystem.
    if (m_subclassed)
        RemoveWindowSubclass(m_handle, WindowProcedures::subclassed, 1);
    m_subclassed = false;
    m_handle = nullptr;
}

bool NativeWindow::onMessage(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

bool NativeWindow::onReflected(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

LRESULT NativeWindow::defaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_handle)
        return 0;
    // DefSubclassProc works only while a subclass procedure is running, so for system controls
    // call this from within message handling.
    return m_subclassed ? DefSubclassProc(m_handle, message, wParam, lParam)
                        : DefWindowProcW(m_handle, message, wParam, lParam);
}

// Finds the control behind a parent notification and offers it to that control's onReflected.
// False means no object of ours was found or it declined, and dispatch goes on with the parent's
// own onMessage.
bool NativeWindow::reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    NativeWindow* child = nullptr;
    switch (message) {
    case WM_COMMAND:
        child = fromHandle(reinterpret_cast<HWND>(lParam)); // 0 for menus and accelerators
        break;
    case WM_NOTIFY: child = fromHandle(reinterpret_cast<NMHDR*>(lParam)->hwndFrom); break;
    case WM_DRAWITEM:
        if (wParam) // 0: a menu item
            child = fromHandle(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem);
        break;
    case WM_MEASUREITEM:
        if (wParam) {
            auto found = g_byId.find(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID);
            child = found != g_byId.end() ? found->second : nullptr;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: child = fromHandle(reinterpret_cast<HWND>(lParam)); break;
    default: return false;
    }
    return child && child != this && child->onReflected(message, wParam, lParam, result);
}

LRESULT NativeWindow::dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Kept because a handler may destroy the window, which clears m_handle through a nested
    // WM_NCDESTROY. The object itself must survive its handlers, since m_handle is read again
    // below.
    HWND window = m_handle;
    LRESULT result = 0;
    bool handled = false;
    try {
        handled = reflect(message, wParam, lParam, result) || onMessage(message, wParam, lParam, result);
    } catch (const std::exception& e) {
        reportUnhandledException(e.what());
        // A handler that threw counts as not having handled the message, so the default handling
        // still runs.
        handled = false;
    } catch (...) {
        reportUnhandledException("Unknown error");
        handled = false;
    }
    if (message == WM_NCDESTROY) {
        // The default handling must come before detach, because defaultProc returns 0 once
        // m_handle is null. Nothing here touches the object after onDestroyed.
        LRESULT r = handled ? result : defaultProc(message, wParam, lParam);
        detach();
        onDestroyed();
        return r;
    }
    if (handled)
        return result;
    if (!m_handle) // the handler destroyed the window
        return DefWindowProcW(window, message, wParam, lParam);
    return defaultProc(message, wParam, lParam);
}

bool isOurForm(HWND window)
{
    wchar_t name[32];
    // A longer class name is cut to 31 characters and still cannot match.
    return window && GetClassNameW(window, name, 32) && lstrcmpW(name, kFormClassName) == 0;
}

bool isDialogBox(HWND window)
{
    // The dialog class is the atom 32770, whose name GetClassNameW gives as "#32770".
    wchar_t name[16];
    return window && GetClassNameW(window, name, 16) && lstrcmpW(name, L"#32770") == 0;
}

void setUnhandledExceptionHook(UnhandledExceptionHook hook)
{
    g_hook = hook;
}

// dispatch calls this from its catch blocks, where nothing catches a second exception, so the hook
// must not throw. A null hook restores the output to stderr.
void reportUnhandledException(const char* message)
{
    if (g_hook)
        g_hook(message);
    else
        std::fprintf(stderr, "%s\n", message);
}

} // namespace vcl::win32

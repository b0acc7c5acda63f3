#include "vcl/win32/Control.h"

#include "platform/win32/Wide.h"

#include "vcl/win32/Accessible.h"
#include "vcl/win32/Colors.h"
#include "vcl/win32/Dpi.h"
#include "vcl/win32/Fonts.h"
#include "vcl/win32/ToolTips.h"

#include <oleacc.h>

namespace vcl::win32 {

using platform::win32::toUtf8;
using platform::win32::toWide;

Win32Control::~Win32Control()
{
    // The window goes in the base destructor, when WM_DESTROY no longer reaches us.
    if (m_hasHint && handle())
        setToolTip(handle(), L"", false);
}

void Win32Control::setBounds(const TRect& rect)
{
    m_bounds = rect;
    if (!handle())
        return;
    SetWindowPos(handle(), nullptr, scaled(rect.Left), scaled(rect.Top), scaled(rect.Width()), scaled(rect.Height()),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Control::setVisible(bool visible)
{
    ShowWindow(handle(), visible ? SW_SHOWNA : SW_HIDE);
}

void Win32Control::setEnabled(bool enabled)
{
    EnableWindow(handle(), enabled);
}

void Win32Control::setCaption(const std::string& caption)
{
    SetWindowTextW(handle(), toWide(caption).c_str());
}

HFONT Win32Control::nativeFont() const
{
    return sharedFont(m_font.Name, m_font.Height, m_font.Bold, systemDpi());
}

void Win32Control::setFont(const TFontData& font)
{
    m_font = font;
    m_fontSet = true;
    SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(nativeFont()), TRUE);
    InvalidateRect(handle(), nullptr, TRUE);
}

void Win32Control::setColor(TColor color)
{
    m_color = color;
    InvalidateRect(handle(), nullptr, TRUE);
}

void Win32Control::setHint(const std::string& hint, bool show)
{
    m_hasHint = show && !hint.empty();
    setToolTip(handle(), toWide(hint), m_hasHint);
}

void Win32Control::setStyleBit(LONG_PTR bit, bool on)
{
    LONG_PTR style = GetWindowLongPtrW(handle(), GWL_STYLE);
    LONG_PTR wanted = on ? (style | bit) : (style & ~bit);
    if (wanted != style)
        SetWindowLongPtrW(handle(), GWL_STYLE, wanted);
}

void Win32Control::setTabStop(bool tabStop)
{
    setStyleBit(WS_TABSTOP, tabStop);
}

void Win32Control::setFocus()
{
    SetFocus(handle());
}

void Win32Control::invalidate()
{
    InvalidateRect(handle(), nullptr, TRUE);
}

void Win32Control::repaint()
{
    // RDW_UPDATENOW sends WM_PAINT at once: the sweep repaints its status panel without
    // running the event loop.
    RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Win32Control::updateNow()
{
    // UpdateWindow paints the window only; its children get their WM_PAINT here too.
    RedrawWindow(handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Win32Control::setChildOrder(const std::vector<ControlPeer*>& children)
{
    // The dialog keyboard interface (Tab, Shift+Tab) follows the z-order of siblings.
    HWND after = HWND_TOP;
    for (ControlPeer* child : children) {
        HWND window = reinterpret_cast<HWND>(child->nativeHandle());
        if (!window || GetParent(window) != handle())
            continue;
        SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        after = window;
    }
}

void Win32Control::setAccessible(const AccessibleFacts& facts)
{
    m_accessible = facts;
}

void Win32Control::announceName()
{
    announceNameChange(handle());
}

void Win32Control::setLabel(HWND label)
{
    m_label = label;
}

namespace {

LONG msaaRole(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Pane: return ROLE_SYSTEM_PANE;
    case AccessibleRole::Grouping: return ROLE_SYSTEM_GROUPING;
    case AccessibleRole::Graphic: return ROLE_SYSTEM_GRAPHIC;
    case AccessibleRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::StatusBar: return ROLE_SYSTEM_STATUSBAR;
    case AccessibleRole::Default: break;
    }
    return 0;
}

bool lookUpControl(HWND window, LONG object, AccessibleAnswer& answer)
{
    auto* control = dynamic_cast<Win32Control*>(NativeWindow::fromHandle(window));
    return control && control->answerAccessible(object, answer);
}

} // namespace

bool Win32Control::answerAccessible(LONG object, AccessibleAnswer& answer) const
{
    return accessibleAnswer(object, answer);
}

std::wstring Win32Control::accessibleCaption() const
{
    int length = GetWindowTextLengthW(handle());
    std::wstring text(size_t(length) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(handle(), text.data(), length + 1)));
    return text;
}

bool Win32Control::accessibleAnswer(LONG object, AccessibleAnswer& answer) const
{
    if (object != OBJID_CLIENT)
        return false;
    bool labelled = m_label && IsWindow(m_label);
    // A system control's role is its class's, as the system's proxies give it (wine's do not).
    LONG classRole = ownClass() ? 0 : systemControlRole(handle());
    if (m_accessible.role == AccessibleRole::Default && m_accessible.name.empty() && m_accessible.description.empty()
        && !labelled && classRole == 0)
        return false;
    answer.role = m_accessible.role == AccessibleRole::Default ? classRole : msaaRole(m_accessible.role);
    answer.description = toWide(m_accessible.description);
    answer.pressable = answer.role == ROLE_SYSTEM_PUSHBUTTON;
    // A system control without a name of ours keeps the system's (its text, as the
    // system reads it for its class).
    answer.hasName = !m_accessible.name.empty() || labelled || ownClass();
    if (!m_accessible.name.empty()) {
        answer.name = toWide(m_accessible.name);
    } else if (labelled) {
        // As the system names a control by the static text before it.
        int length = GetWindowTextLengthW(m_label);
        std::wstring text(size_t(length) + 1, L'\0');
        text.resize(size_t(GetWindowTextW(m_label, text.data(), length + 1)));
        answer.name = withoutMnemonic(text);
    } else if (answer.hasName) {
        answer.name = withoutMnemonic(accessibleCaption());
    }
    return true;
}

TColor Win32Control::backgroundColor() const
{
    return m_color == clDefault ? clBtnFace : m_color;
}

TColor Win32Control::effectiveBackground() const
{
    if (m_color != clDefault)
        return m_color;
    NativeWindow* parent = NativeWindow::fromHandle(GetParent(handle()));
    return parent ? parent->backgroundColor() : clBtnFace;
}

bool Win32Control::paintMessage(UINT message, WPARAM wParam, LRESULT& result)
{
    switch (message) {
    case WM_ERASEBKGND: result = 1; return true;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(handle(), &ps);
        paint(dc);
        EndPaint(handle(), &ps);
        result = 0;
        return true;
    }
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(wParam));
        result = 0;
        return true;
    default: return false;
    }
}

namespace {

TCursor g_screenCursor = crDefault;

unsigned shiftState()
{
    return (GetKeyState(VK_SHIFT) < 0 ? ssShift : 0u) | (GetKeyState(VK_MENU) < 0 ? ssAlt : 0u)
           | (GetKeyState(VK_CONTROL) < 0 ? ssCtrl : 0u);
}

// Within one window: not the focus leaving for (or coming from) another program or form.
bool sameWindow(HWND a, HWND b)
{
    return a && b && GetAncestor(a, GA_ROOT) == GetAncestor(b, GA_ROOT);
}

} // namespace

HCURSOR systemCursor(TCursor cursor)
{
    const wchar_t* id = nullptr;
    switch (cursor) {
    case crArrow: id = IDC_ARROW; break;
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crHourGlass: id = IDC_WAIT; break;
    case crNo: id = IDC_NO; break;
    case crAppStart: id = IDC_APPSTARTING; break;
    case crHelp: id = IDC_HELP; break;
    case crHandPoint: id = IDC_HAND; break;
    default: return nullptr;
    }
    return LoadCursorW(nullptr, id);
}

void setScreenCursor(TCursor cursor)
{
    g_screenCursor = cursor;
    // Shown now, not at the next mouse move: the program may look at no message until
    // its work is done. crDefault: the window under the mouse chooses again.
    if (HCURSOR shown = systemCursor(cursor)) {
        SetCursor(shown);
        return;
    }
    POINT at;
    GetCursorPos(&at);
    HWND under = WindowFromPoint(at);
    DWORD process = 0;
    if (under)
        GetWindowThreadProcessId(under, &process);
    if (under && process == GetCurrentProcessId())
        SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

bool Win32Control::onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_SETCURSOR: {
        // The screen's cursor over every window of ours; else the control's over its
        // client area; else the class's (the system's own handling).
        HCURSOR shown = systemCursor(g_screenCursor);
        if (!shown && LOWORD(lParam) == HTCLIENT)
            shown = systemCursor(m_cursor);
        if (!shown)
            return false;
        SetCursor(shown);
        result = TRUE;
        return true;
    }
    case WM_SETFOCUS:
        if (sameWindow(handle(), reinterpret_cast<HWND>(wParam)))
            m_host.hostFocusChanged(true);
        return false;
    case WM_KILLFOCUS:
        if (sameWindow(handle(), reinterpret_cast<HWND>(wParam)))
            m_host.hostFocusChanged(false);
        return false;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (m_host.hostKey(message == WM_KEYDOWN, std::uint16_t(wParam), shiftState())) {
            result = 0;
            return true;
        }
        return false;
    case WM_CHAR: {
        if (wParam < 0x20 || (wParam >= 0xD800 && wParam < 0xE000))
            return false; // control characters and surrogate halves stay the control's
        wchar_t typed[2] = {wchar_t(wParam), 0};
        if (m_host.hostKeyPress(toUtf8({typed, 1}))) {
            result = 0;
            return true;
        }
        return false;
    }
    case WM_LBUTTONDBLCLK: m_host.hostDoubleClicked(); return false;
    case WM_GETOBJECT: result = answerGetObject(handle(), wParam, lParam, &lookUpControl); return result != 0;
    case kAccessiblePress:
        // A system push button clicks itself (its own notice reaches the host).
        if (ownClass())
            m_host.hostClicked();
        else
            SendMessageW(handle(), BM_CLICK, 0, 0);
        result = 0;
        return true;
    default: break;
    }
    if (message == WM_DESTROY && m_hasHint) {
        // The tooltip would keep a tool for a handle the system may give to a new window.
        setToolTip(handle(), L"", false);
        m_hasHint = false;
        return false;
    }
    if (message != WM_GETFONT || !ownClass())
        return false;
    result = m_fontSet ? reinterpret_cast<LRESULT>(nativeFont()) : 0;
    return true;
}

bool Win32Control::onReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN)
        return false;
    HDC dc = reinterpret_cast<HDC>(wParam);
    TColor back = effectiveBackground();
    SetTextColor(dc, toColorRef(m_font.Color, GetSysColor(COLOR_WINDOWTEXT)));
    SetBkColor(dc, toColorRef(back));
    result = reinterpret_cast<LRESULT>(sharedBrush(back));
    return true;
}

} // namespace vcl::win32

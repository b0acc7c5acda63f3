#include "vcl/win32/Control.h"

#include "vcl/win32/Colors.h"
#include "vcl/win32/Dpi.h"
#include "vcl/win32/Fonts.h"
#include "vcl/win32/ToolTips.h"
#include "vcl/win32/Wide.h"

namespace vcl::win32 {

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
    SetWindowPos(handle(), nullptr, scaled(rect.Left), scaled(rect.Top), scaled(rect.Width()),
                 scaled(rect.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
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

TColor Win32Control::backgroundColor() const
{
    return m_color == clDefault ? clBtnFace : m_color;
}

TColor Win32Control::effectiveBackground() const
{
    if (m_color != clDefault)
        return m_color;
    auto* parent = dynamic_cast<Win32Control*>(NativeWindow::fromHandle(GetParent(handle())));
    return parent ? parent->backgroundColor() : clBtnFace;
}

bool Win32Control::paintMessage(UINT message, WPARAM wParam, LRESULT& result)
{
    switch (message) {
    case WM_ERASEBKGND:
        result = 1;
        return true;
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
    default:
        return false;
    }
}

bool Win32Control::onMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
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

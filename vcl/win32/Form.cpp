#include "vcl/win32/Form.h"

#include "vcl/win32/Accessible.h"
#include "vcl/win32/Control.h"
#include "vcl/win32/Colors.h"
#include "vcl/win32/Dpi.h"
#include "vcl/win32/Icons.h"
#include "vcl/win32/SessionWindow.h"

#include "platform/win32/Wide.h"

#include <oleacc.h>

namespace vcl::win32 {

FormStyles formStyles(FormBorder border, unsigned icons)
{
    DWORD buttons = 0;
    if (icons & biSystemMenu) {
        buttons |= WS_SYSMENU;
        if (icons & biMinimize)
            buttons |= WS_MINIMIZEBOX;
        if (icons & biMaximize)
            buttons |= WS_MAXIMIZEBOX;
    }
    const DWORD common = WS_CLIPCHILDREN;
    switch (border) {
    case FormBorder::None: return {WS_POPUP | common, 0};
    case FormBorder::Single: return {WS_OVERLAPPED | WS_CAPTION | buttons | common, 0};
    case FormBorder::Dialog:
        // A dialog frame has no minimize or maximize button, as on the platform.
        return {WS_POPUP | WS_CAPTION | (buttons & WS_SYSMENU) | common, WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE};
    case FormBorder::Sizeable:
    default: return {WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | buttons | common, 0};
    }
}

namespace {

class Win32Form : public FormPeer, public Win32Control {
public:
    explicit Win32Form(PeerHost& host)
        : Win32Control(host)
    {
        FormStyles s = formStyles(FormBorder::Sizeable, biSystemMenu | biMinimize | biMaximize);
        Placing placing(*this);
        createOwn(s.exStyle | WS_EX_CONTROLPARENT, s.style, L"", nullptr, RECT{0, 0, 320, 240});
    }

    void setBorder(FormBorder border, unsigned icons) override
    {
        Placing placing(*this);
        FormStyles s = formStyles(border, icons);
        // These bits are the window's present state, not its border. Writing the new style without
        // them would mark a visible, disabled or maximized form as none of these.
        LONG_PTR keep = GetWindowLongPtrW(handle(), GWL_STYLE) & (WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
        SetWindowLongPtrW(handle(), GWL_STYLE, LONG_PTR(s.style) | keep);
        SetWindowLongPtrW(handle(), GWL_EXSTYLE, LONG_PTR(s.exStyle | WS_EX_CONTROLPARENT));
        // Windows caches the frame, so new style bits take effect only after SWP_FRAMECHANGED; the
        // other flags leave position, size, order and activation alone.
        SetWindowPos(handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // Another border has another thickness, so the outer size is worked out again to keep the
        // client size. Before the first setPlacement the stored size is 0 by 0 and must not be
        // applied.
        if (m_hasPlacement)
            applyPlacement();
    }

    void setPlacement(int left, int top, int clientWidth, int clientHeight) override
    {
        m_left = left;
        m_top = top;
        m_clientWidth = clientWidth;
        m_clientHeight = clientHeight;
        m_hasPlacement = true;
        applyPlacement();
    }

    void setBounds(const TRect& rect) override
    {
        // A form's bounds are its outer rectangle on the screen.
        m_bounds = rect;
        Placing placing(*this);
        SetWindowPos(handle(), nullptr, scaled(rect.Left), scaled(rect.Top), scaled(rect.Width()),
                     scaled(rect.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void setTabSequence(const std::vector<ControlPeer*>& controls) override
    {
        // Handles, not peers: a peer may go (RecreateWnd) before the sequence is sent again.
        m_tabSequence.clear();
        for (ControlPeer* control : controls)
            m_tabSequence.push_back(reinterpret_cast<HWND>(control->nativeHandle()));
    }

    void setVisible(bool visible) override
    {
        if (!visible) {
            ShowWindow(handle(), SW_HIDE);
            return;
        }
        ShowWindow(handle(), SW_SHOW);
        // Showing the form may already have put the focus on a control through WM_ACTIVATE, and
        // that choice stands. IsChild is false for the form itself, so focus on the bare form
        // still moves on to a control.
        if (!IsChild(handle(), GetFocus()))
            focusFirst();
    }

    ~Win32Form() override
    {
        // The window goes first, since it refers to the icons until it is destroyed.
        destroy();
        releaseIcons();
    }

    void setIcon(const TIcon& icon) override
    {
        // An empty icon: the application's (the executable's own, or its PNG sizes).
        const TIcon& shown = icon.Empty() ? applicationIcon() : icon;
        HICON big = resourceIcon(GetSystemMetrics(SM_CXICON));
        HICON small = resourceIcon(GetSystemMetrics(SM_CXSMICON));
        // Icons are made here when the caller gave one or the executable has no big resource icon.
        // Otherwise both handles are shared resource icons, which are never stored in m_big and
        // m_small and so never destroyed.
        bool own = !icon.Empty() || !big;
        if (own) {
            big = makeIcon(shown, GetSystemMetrics(SM_CXICON));
            small = makeIcon(shown, GetSystemMetrics(SM_CXSMICON));
        }
        SendMessageW(handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
        SendMessageW(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
        // The old icons go only now that the window has been given the new ones; the new handles
        // are stored afterwards, or they would be destroyed here.
        releaseIcons();
        if (own) {
            m_big = big;
            m_small = small;
        }
    }

    void setOwner(FormPeer* owner) override
    {
        // For a top-level window this slot is its owner (SetParent would make it a child).
        HWND ownerWindow = owner ? reinterpret_cast<HWND>(owner->nativeHandle()) : nullptr;
        // Only a change: under wine, setting it again unchanged (none, for the main window,
        // at every Show) made Tab lose its way in the window.
        if (GetWindow(handle(), GW_OWNER) != ownerWindow)
            SetWindowLongPtrW(handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerWindow));
    }

    void bringToFront() override
    {
        SetForegroundWindow(handle());
        BringWindowToTop(handle());
    }

protected:
    // The window object: a frame named by its caption (the system's says so; wine's is blank).
    bool accessibleAnswer(LONG object, AccessibleAnswer& answer) const override
    {
        if (object != OBJID_WINDOW)
            return Win32Control::accessibleAnswer(object, answer);
        answer.role = ROLE_SYSTEM_WINDOW;
        answer.hasName = true;
        answer.name = accessibleCaption();
        answer.description = platform::win32::toWide(m_accessible.description);
        return true;
    }

    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case WM_CLOSE:
            // The form decides (OnCloseQuery) and hides itself; DefWindowProc would destroy.
            m_host.hostCloseRequested();
            result = 0;
            return true;
        case WM_SIZE:
            // Only what the user (or the system) did: our own placement is known above.
            if (m_placing == 0 && wParam != SIZE_MINIMIZED)
                m_host.hostResized(unscaled(LOWORD(lParam)), unscaled(HIWORD(lParam)));
            return false;
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(handle(), &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, sharedBrush(backgroundColor()));
            result = 1;
            return true;
        }
        case WM_ACTIVATE:
            // A plain window forgets its focused control on deactivation; a dialog does not.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(handle(), focus))
                    m_lastFocus = focus;
            } else if (!HIWORD(wParam)) {
                if (m_lastFocus && IsWindow(m_lastFocus) && IsChild(handle(), m_lastFocus)
                    && IsWindowVisible(m_lastFocus) && IsWindowEnabled(m_lastFocus))
                    SetFocus(m_lastFocus);
                else
                    focusFirst();
            }
            result = 0;
            return true;
        case WM_COMMAND:
            // IsDialogMessageW sends IDOK for Enter (no focused push button took it) and
            // IDCANCEL for Escape to the form itself: the default and cancel buttons'.
            if (lParam == 0 && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
                m_host.hostDialogKey(LOWORD(wParam) == IDOK);
                result = 0;
                return true;
            }
            return false;
        default: return Win32Control::onMessage(message, wParam, lParam, result);
        }
    }

private:
    void releaseIcons()
    {
        if (m_big)
            DestroyIcon(m_big);
        if (m_small)
            DestroyIcon(m_small);
        m_big = m_small = nullptr;
    }

    void applyPlacement()
    {
        Placing placing(*this);
        RECT r{0, 0, scaled(m_clientWidth), scaled(m_clientHeight)};
        // Grows the client rectangle by the frame of the current styles. With a frame of 8 pixels
        // at the sides and bottom and 31 at the top, a 300 by 200 client gives {-8, -31, 308,
        // 208}, an outer size of 316 by 239. Left and top are those of the outer window.
        AdjustWindowRectEx(&r, DWORD(GetWindowLongPtrW(handle(), GWL_STYLE)), FALSE,
                           DWORD(GetWindowLongPtrW(handle(), GWL_EXSTYLE)));
        SetWindowPos(handle(), nullptr, scaled(m_left), scaled(m_top), r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void focusFirst()
    {
        for (HWND window : m_tabSequence) {
            if (IsWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window)
                && (GetWindowLongPtrW(window, GWL_STYLE) & WS_TABSTOP)) {
                SetFocus(window);
                return;
            }
        }
        HWND first = GetNextDlgTabItem(handle(), nullptr, FALSE);
        SetFocus(first ? first : handle());
    }

    // Our own moves and sizes, which are not reported back as the user's.
    struct Placing {
        explicit Placing(Win32Form& form)
            : m_form(form)
        {
            ++m_form.m_placing;
        }
        ~Placing() { --m_form.m_placing; }
        Win32Form& m_form;
    };
    int m_placing = 0;
    bool m_hasPlacement = false;
    int m_left = 0, m_top = 0, m_clientWidth = 0, m_clientHeight = 0;
    std::vector<HWND> m_tabSequence;
    HWND m_lastFocus = nullptr;
    HICON m_big = nullptr; // ours to destroy (a resource icon is shared)
    HICON m_small = nullptr;
};

} // namespace
} // namespace vcl::win32

std::unique_ptr<vcl::FormPeer> vcl::makeForm(PeerHost& host)
{
    return std::make_unique<win32::Win32Form>(host);
}

#include "platform/win32/Wide.h"
#include "vcl/win32/Canvas.h"
#include "vcl/win32/Colors.h"
#include "vcl/win32/Control.h"
#include "vcl/win32/Dpi.h"
#include "vcl/win32/Fonts.h"

#include <commctrl.h>

#include <algorithm>

namespace vcl::win32 {

using platform::win32::toWide;

namespace {

// Rows the dropped list shows before it scrolls.
constexpr int kDropDownRows = 8;
// Posted to the combo when its list opens: the list is then on the screen, to be moved.
constexpr UINT kKeepListOnScreen = WM_APP + 1;

// The drop-down list combo, always CBS_OWNERDRAWFIXED: the style cannot change once the
// window exists, and the common code paints a plain item the way the system would.
// CB_SETCURSEL sends no CBN_SELCHANGE, so only the user's picks become events.
class Win32ComboBox : public ComboBoxPeer, public Win32Control {
public:
    Win32ComboBox(PeerHost& host, ControlPeer& parent)
        : Win32Control(host)
    {
        createSystem(WC_COMBOBOXW, 0,
                     kChildStyle | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                     L"", parentWindow(parent), RECT{0, 0, 0, 0});
    }

    void setBounds(const TRect& rect) override
    {
        // A combo's window height is the field plus its dropped list; the field itself
        // is as high as the item height makes it.
        m_bounds = rect;
        int dropped = scaled(rect.Height()) + kDropDownRows * m_itemHeight + 2;
        SetWindowPos(handle(), nullptr, scaled(rect.Left), scaled(rect.Top), scaled(rect.Width()), dropped,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void setOwnerDrawFixed(bool) override { InvalidateRect(handle(), nullptr, TRUE); }

    void setItemHeight(int height) override
    {
        m_itemHeight = height;
        SendMessageW(handle(), CB_SETITEMHEIGHT, WPARAM(-1), height); // the closed field
        SendMessageW(handle(), CB_SETITEMHEIGHT, 0, height);          // the rows of the list
        setBounds(m_bounds);
    }

    void setItems(const std::vector<std::string>& texts) override
    {
        SendMessageW(handle(), WM_SETREDRAW, FALSE, 0);
        SendMessageW(handle(), CB_RESETCONTENT, 0, 0);
        for (const std::string& text : texts)
            SendMessageW(handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(text).c_str()));
        SendMessageW(handle(), WM_SETREDRAW, TRUE, 0);
        InvalidateRect(handle(), nullptr, TRUE);
    }

    void addItem(const std::string& text) override
    {
        SendMessageW(handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(text).c_str()));
    }

    void clearItems() override { SendMessageW(handle(), CB_RESETCONTENT, 0, 0); }

    void setItemIndex(int index) override { SendMessageW(handle(), CB_SETCURSEL, WPARAM(index), 0); }

    void setCaption(const std::string&) override {}

protected:
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message != kKeepListOnScreen)
            return Win32Control::onMessage(message, wParam, lParam, result);
        // The system opens the list at the field's left, however wide: one that would pass
        // the screen's right edge is moved left, once it is open.
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        RECT list;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetComboBoxInfo(handle(), &info) && info.hwndList && IsWindowVisible(info.hwndList)
            && GetWindowRect(info.hwndList, &list)
            && GetMonitorInfoW(MonitorFromWindow(handle(), MONITOR_DEFAULTTONEAREST), &monitor)
            && list.right > monitor.rcWork.right) {
            int left = std::max(monitor.rcWork.left, monitor.rcWork.right - (list.right - list.left));
            SetWindowPos(info.hwndList, nullptr, left, list.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        result = 0;
        return true;
    }

    bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case WM_MEASUREITEM:
            // Sent inside CreateWindowExW, before any height was pushed: the font's.
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = UINT(
                m_itemHeight > 0 ? m_itemHeight : fontTextHeight(nativeFont()) + 2);
            result = TRUE;
            return true;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            unsigned state = 0;
            if (item.itemState & ODS_SELECTED)
                state |= odSelected;
            if (item.itemState & ODS_FOCUS)
                state |= odFocused;
            if (item.itemState & ODS_COMBOBOXEDIT)
                state |= odComboBoxEdit;
            HdcCanvas canvas(item.hDC);
            int index = item.itemID == UINT(-1) ? -1 : int(item.itemID);
            m_host.hostDrawItem(index, fromRect(item.rcItem), state, canvas);
            result = TRUE;
            return true;
        }
        case WM_COMMAND:
            if (HIWORD(wParam) == CBN_DROPDOWN) {
                // Sent before the list opens: it is made as wide as its widest row.
                SendMessageW(handle(), CB_SETDROPPEDWIDTH, WPARAM(droppedWidth()), 0);
                PostMessageW(handle(), kKeepListOnScreen, 0, 0);
                m_host.hostDroppedDown();
                result = 0;
                return true;
            }
            if (HIWORD(wParam) == CBN_SELCHANGE) {
                m_host.hostItemPicked(int(SendMessageW(handle(), CB_GETCURSEL, 0, 0)));
                result = 0;
                return true;
            }
            return false;
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLOREDIT:
            result = reinterpret_cast<LRESULT>(sharedBrush(m_color == clDefault ? clWindow : m_color));
            return true;
        default: return Win32Control::onReflected(message, wParam, lParam, result);
        }
    }

private:
    // The rows' width with the list's border and, when it scrolls, its scroll bar; within
    // the screen's width. The system keeps the list at least as wide as the field.
    int droppedWidth()
    {
        int width = m_host.hostDroppedWidth() + 2 * GetSystemMetrics(SM_CXBORDER);
        if (SendMessageW(handle(), CB_GETCOUNT, 0, 0) > kDropDownRows)
            width += GetSystemMetrics(SM_CXVSCROLL);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoW(MonitorFromWindow(handle(), MONITOR_DEFAULTTONEAREST), &monitor))
            width = std::min(width, int(monitor.rcWork.right - monitor.rcWork.left));
        return width;
    }

    int m_itemHeight = 0;
};

} // namespace
} // namespace vcl::win32

std::unique_ptr<vcl::ComboBoxPeer> vcl::makeComboBox(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<win32::Win32ComboBox>(host, parent);
}

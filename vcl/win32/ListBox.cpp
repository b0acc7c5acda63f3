#include "platform/win32/Wide.h"
#include "vcl/win32/Canvas.h"
#include "vcl/win32/Colors.h"
#include "vcl/win32/Control.h"
#include "vcl/win32/Dpi.h"

namespace vcl::win32 {

using platform::win32::toWide;

namespace {

// Posted to the list itself: the rows changed, take the new count once.
constexpr UINT kRefreshRows = WM_APP + 1;

// The list box as a virtual list (LBS_NODATA, which needs LBS_OWNERDRAWFIXED and forbids
// LBS_SORT and LBS_HASSTRINGS): the system keeps only the count, and asks for each visible
// row as it paints it, so a million lines cost nothing to show or scroll. The order is
// the common code's (CompareStringW, as a sorted list box compares).
class Win32ListBox : public ListBoxPeer, public Win32Control {
public:
    Win32ListBox(PeerHost& host, ControlPeer& parent)
        : Win32Control(host)
    {
        createSystem(L"LISTBOX", WS_EX_CLIENTEDGE,
                     kChildStyle | WS_VSCROLL | WS_TABSTOP | LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT
                         | LBS_NOTIFY,
                     L"", parentWindow(parent), RECT{0, 0, 0, 0});
        refresh();
    }

    void setItemHeight(int height) override
    {
        m_itemHeight = height;
        SendMessageW(handle(), LB_SETITEMHEIGHT, 0, MAKELPARAM(scaled(height), 0));
        InvalidateRect(handle(), nullptr, TRUE);
    }

    void itemsChanged() override
    {
        // Once per burst of changes, not once per row: the sweep adds lines without
        // running the event loop, and the count is taken when the list next paints.
        m_dirty = true;
        if (!m_posted)
            m_posted = PostMessageW(handle(), kRefreshRows, 0, 0) != FALSE;
        InvalidateRect(handle(), nullptr, TRUE);
    }

    int topIndex() const override
    {
        const_cast<Win32ListBox*>(this)->refreshIfDirty();
        return int(SendMessageW(handle(), LB_GETTOPINDEX, 0, 0));
    }

    void setTopIndex(int index) override
    {
        refreshIfDirty();
        SendMessageW(handle(), LB_SETTOPINDEX, WPARAM(index), 0);
    }

    int itemIndex() const override
    {
        const_cast<Win32ListBox*>(this)->refreshIfDirty();
        return int(SendMessageW(handle(), LB_GETCURSEL, 0, 0)); // LB_ERR is -1: none
    }

    void setItemIndex(int index) override
    {
        refreshIfDirty();
        SendMessageW(handle(), LB_SETCURSEL, WPARAM(index), 0); // sends no LBN_SELCHANGE
    }

    void setCaption(const std::string&) override {}

protected:
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case kRefreshRows:
            m_posted = false;
            refreshIfDirty();
            result = 0;
            return true;
        case WM_PAINT: refreshIfDirty(); return false;
        case WM_VSCROLL:
            // The thumb position in WPARAM has 16 bits: past 65,535 rows the list would
            // jump back. The scroll bar's own 32-bit track position is right.
            if (LOWORD(wParam) == SB_THUMBTRACK || LOWORD(wParam) == SB_THUMBPOSITION) {
                SCROLLINFO info{};
                info.cbSize = sizeof info;
                info.fMask = SIF_TRACKPOS;
                GetScrollInfo(handle(), SB_VERT, &info);
                SendMessageW(handle(), LB_SETTOPINDEX, WPARAM(info.nTrackPos), 0);
                result = 0;
                return true;
            }
            return false;
        default: return Win32Control::onMessage(message, wParam, lParam, result);
        }
    }

    bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case WM_MEASUREITEM:
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = UINT(scaled(m_itemHeight));
            result = TRUE;
            return true;
        case WM_DRAWITEM:
            drawRow(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            result = TRUE;
            return true;
        case WM_COMMAND:
            if (HIWORD(wParam) == LBN_SELCHANGE) {
                m_host.hostItemPicked(int(SendMessageW(handle(), LB_GETCURSEL, 0, 0)));
                result = 0;
                return true;
            }
            return Win32Control::onReflected(message, wParam, lParam, result);
        case WM_CTLCOLORLISTBOX: result = reinterpret_cast<LRESULT>(sharedBrush(background())); return true;
        default: return Win32Control::onReflected(message, wParam, lParam, result);
        }
    }

private:
    TColor background() const { return m_color == clDefault ? clWindow : m_color; }

    void refreshIfDirty()
    {
        if (m_dirty)
            refresh();
    }

    void refresh()
    {
        m_dirty = false;
        int count = m_host.hostItemCount();
        if (count != int(SendMessageW(handle(), LB_GETCOUNT, 0, 0)))
            SendMessageW(handle(), LB_SETCOUNT, WPARAM(count), 0);
        InvalidateRect(handle(), nullptr, TRUE);
    }

    // Every action (whole row, selection, focus) repaints the whole row and then the focus
    // frame, so the XOR of DrawFocusRect never gets out of step.
    void drawRow(const DRAWITEMSTRUCT& item)
    {
        HDC dc = item.hDC;
        RECT r = item.rcItem;
        bool selected = item.itemID != UINT(-1) && (item.itemState & ODS_SELECTED) != 0;
        FillRect(dc, &r, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : sharedBrush(background()));
        if (item.itemID != UINT(-1)) {
            std::wstring text = toWide(m_host.hostItemText(int(item.itemID)));
            HGDIOBJ old = SelectObject(dc, nativeFont());
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                      : toColorRef(m_font.Color, GetSysColor(COLOR_WINDOWTEXT)));
            RECT t = r;
            t.left += 2; // the platform's list boxes draw their text two pixels in
            DrawTextW(dc, text.c_str(), int(text.size()), &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
            SelectObject(dc, old);
        }
        if (item.itemState & ODS_FOCUS)
            DrawFocusRect(dc, &r);
    }

    int m_itemHeight = 13;
    bool m_dirty = true;
    bool m_posted = false;
};

} // namespace
} // namespace vcl::win32

std::unique_ptr<vcl::ListBoxPeer> vcl::makeListBox(PeerHost& host, ControlPeer& parent)
{
    return std::make_unique<win32::Win32ListBox>(host, parent);
}

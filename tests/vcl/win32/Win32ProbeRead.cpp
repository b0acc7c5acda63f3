// Reading the native windows back: each value comes from the window itself.
#include "Win32Input.h"
#include "Win32Probe.h"

#include "platform/win32/Wide.h"

#include <commctrl.h>

#include <initializer_list>
#include <vector>

using platform::win32::toUtf8;

// Asking for the window may create it, so even a plain read through this function can have that
// effect. A control without a peer gives null, which visible, enabled and focused check for.
HWND windowOf(TControl& control)
{
    if (auto* windowed = dynamic_cast<TWinControl*>(&control))
        windowed->HandleNeeded();
    return control.Peer() ? reinterpret_cast<HWND>(control.Peer()->nativeHandle()) : nullptr;
}

std::string windowText(HWND window)
{
    int length = GetWindowTextLengthW(window);
    std::wstring text(size_t(length) + 1, L'\0');
    // The second length is the one to trust: the first may be too large, and it only sizes the
    // buffer.
    length = GetWindowTextW(window, text.data(), length + 1);
    return toUtf8({text.data(), size_t(length)});
}

// MulDiv rounds to the nearest whole number: at 144 dpi, 30 device pixels become 20 and 31 become
// 21 (20.67).
int toDesign(int devicePixels)
{
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return MulDiv(devicePixels, 96, dpi);
}

std::string Win32Probe::text(TControl& control)
{
    return windowText(windowOf(control));
}

// A form gives the screen position of its outer frame but the size of its client area. Any other
// control gives its whole window rectangle, relative to its parent's client area.
TRect Win32Probe::bounds(TControl& control)
{
    HWND window = windowOf(control);
    RECT r;
    if (auto* form = dynamic_cast<TCustomForm*>(&control)) {
        (void)form;
        GetWindowRect(window, &r);
        RECT client;
        GetClientRect(window, &client);
        return Bounds(toDesign(r.left), toDesign(r.top), toDesign(client.right), toDesign(client.bottom));
    }
    GetWindowRect(window, &r);
    // Treats the rectangle as two points, its top left and bottom right corners, and moves both
    // from screen to parent coordinates.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return TRect{toDesign(r.left), toDesign(r.top), toDesign(r.right), toDesign(r.bottom)};
}

TSize Win32Probe::clientSize(TCustomForm& form)
{
    RECT r;
    GetClientRect(windowOf(form), &r);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    return TSize{toDesign(r.right), toDesign(r.bottom)};
}

bool Win32Probe::visible(TControl& control)
{
    HWND window = windowOf(control);
    // IsWindowVisible also needs every parent to be visible, so a shown control on a hidden form
    // reads as not visible.
    return window && IsWindowVisible(window);
}

bool Win32Probe::enabled(TControl& control)
{
    HWND window = windowOf(control);
    return window && IsWindowEnabled(window);
}

bool Win32Probe::focused(TControl& control)
{
    HWND window = windowOf(control);
    // GetFocus returns null when no window of this thread has the focus; without the first test a
    // control without a window would then count as focused.
    return window && GetFocus() == window;
}

NativeFont Win32Probe::font(TControl& control)
{
    return windowFont(windowOf(control));
}

NativeFont windowFont(HWND window)
{
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    NativeFont result;
    if (!font)
        return result;
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    // The face really selected for drawing, which may differ from the one asked for if that font
    // is not installed.
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    result.family = toUtf8({face, size_t(lstrlenW(face))});
    // The height without internal leading is the em height: a cell of 16 with a leading of 3 gives
    // 13 at 96 dpi.
    result.pixelHeight = toDesign(tm.tmHeight - tm.tmInternalLeading);
    result.bold = tm.tmWeight >= FW_SEMIBOLD;
    // TMPF_FIXED_PITCH set means variable pitch (the name says the opposite).
    result.fixedPitch = (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0;
    return result;
}

// The owner's handle as a number, 0 for a form that has none.
std::uintptr_t Win32Probe::windowOwner(TCustomForm& form)
{
    return reinterpret_cast<std::uintptr_t>(GetWindow(windowOf(form), GW_OWNER));
}

NativeFormLook Win32Probe::formLook(TCustomForm& form)
{
    LONG_PTR style = GetWindowLongPtrW(windowOf(form), GWL_STYLE);
    NativeFormLook look;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Both must be set, or a window with just a
    // thin border would seem to have a title bar.
    look.titleBar = (style & WS_CAPTION) == WS_CAPTION;
    look.sizeable = (style & WS_THICKFRAME) != 0;
    look.systemMenu = (style & WS_SYSMENU) != 0;
    // Windows shows the minimize and maximize boxes only together with the system menu, so their
    // own style bits are not enough.
    look.minimizeBox = (style & WS_SYSMENU) && (style & WS_MINIMIZEBOX);
    look.maximizeBox = (style & WS_SYSMENU) && (style & WS_MAXIMIZEBOX);
    return look;
}

bool Win32Probe::checked(TCheckBox& box)
{
    // A box in the indeterminate state answers BST_INDETERMINATE and so counts as not checked.
    return SendMessageW(windowOf(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool Win32Probe::defaultFrame(TButton& button)
{
    // What the dialog manager asks a button: BS_DEFPUSHBUTTON answers DLGC_DEFPUSHBUTTON.
    return (SendMessageW(windowOf(button), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
}

std::string Win32Probe::statusText(TStatusBar& bar)
{
    HWND window = windowOf(bar);
    // In simple mode Windows answers SB_GETTEXTW for SB_SIMPLEID, wine for part 0 (its
    // simple part); either is the text the bar shows.
    for (WPARAM part : {WPARAM(SB_SIMPLEID), WPARAM(0)}) {
        LRESULT info = SendMessageW(window, SB_GETTEXTLENGTHW, part, 0);
        // The low word is the length and the high word the way the text is drawn, so only the low
        // word is tested. An empty answer moves on to the other part.
        if (LOWORD(info) == 0)
            continue;
        std::wstring text(size_t(LOWORD(info)) + 1, L'\0');
        SendMessageW(window, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
        return toUtf8({text.data(), size_t(lstrlenW(text.data()))});
    }
    return {};
}

// The list takes its rows when the event loop runs (or it paints): read it as the user
// would see it, after the loop has run.
int Win32Probe::listCount(TListBox& list)
{
    probe::settle(20);
    return int(SendMessageW(windowOf(list), LB_GETCOUNT, 0, 0));
}

namespace {

// Called for each record of the metafile; appends the text of the text records in the order they
// were drawn. Returning nonzero keeps the enumeration going.
int CALLBACK collectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        // offString counts bytes from the start of the record, hence the step through a byte
        // pointer. The characters need not end in a null, so nChars sets the length.
        const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record)
                                                             + text->emrtext.offString);
        reinterpret_cast<std::wstring*>(data)->append(chars, text->emrtext.nChars);
    }
    return 1;
}

} // namespace

std::string Win32Probe::listText(TListBox& list, int index)
{
    // An owner-data list holds no texts: what it shows is what it draws. Ask its owner to
    // draw the row, as the list itself does, into a metafile, and read the text drawn.
    HWND window = windowOf(list);
    probe::settle(0);
    RECT row{};
    SendMessageW(window, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&row));
    // Moves the row to the origin, keeping its size: a row from 40 to 56 becomes 0 to 16.
    OffsetRect(&row, -row.left, -row.top);
    // Without a usable width from the list, the owner still gets a wide row to draw in.
    if (row.right <= 0)
        row.right = 600;
    HDC meta = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.CtlID = UINT(GetDlgCtrlID(window));
    item.itemID = UINT(index);
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = window;
    item.hDC = meta;
    item.rcItem = row;
    // The owner of an owner-drawn list is its parent, so the request goes there. SendMessageW
    // returns after the drawing is done, so the metafile can be closed next.
    SendMessageW(GetParent(window), WM_DRAWITEM, WPARAM(item.CtlID), reinterpret_cast<LPARAM>(&item));
    // Closing ends the device context and hands over a metafile, which needs its own delete below.
    HENHMETAFILE recorded = CloseEnhMetaFile(meta);
    std::wstring text;
    EnumEnhMetaFile(nullptr, recorded, collectText, &text, nullptr);
    DeleteEnhMetaFile(recorded);
    return toUtf8(text);
}

int Win32Probe::listItemHeight(TListBox& list)
{
    // Asks for row 0, whose height holds for all rows unless the list has rows of variable height.
    return toDesign(int(SendMessageW(windowOf(list), LB_GETITEMHEIGHT, 0, 0)));
}

int Win32Probe::listTopIndex(TListBox& list)
{
    return int(SendMessageW(windowOf(list), LB_GETTOPINDEX, 0, 0));
}

int Win32Probe::comboCount(TCustomComboBox& combo)
{
    return int(SendMessageW(windowOf(combo), CB_GETCOUNT, 0, 0));
}

std::string Win32Probe::comboText(TCustomComboBox& combo, int index)
{
    HWND window = windowOf(combo);
    LRESULT length = SendMessageW(window, CB_GETLBTEXTLEN, WPARAM(index), 0);
    // An index out of range gives an empty string; without this test the error value -1 would be
    // used as a length.
    if (length == CB_ERR)
        return {};
    std::wstring text(size_t(length) + 1, L'\0');
    SendMessageW(window, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    return toUtf8({text.data(), size_t(length)});
}

// Gives -1 (CB_ERR) when no row is selected.
int Win32Probe::comboIndex(TCustomComboBox& combo)
{
    return int(SendMessageW(windowOf(combo), CB_GETCURSEL, 0, 0));
}

int Win32Probe::comboItemHeight(TCustomComboBox& combo)
{
    // Index 0 asks for the height of a list row; -1 would ask for the selection field instead.
    return int(SendMessageW(windowOf(combo), CB_GETITEMHEIGHT, 0, 0));
}

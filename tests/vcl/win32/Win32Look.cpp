/*
 * Measures captions, takes pixel copies and reads tooltips and combo rectangles straight from the
 * native windows. Each function that takes a control starts at windowOf, and the caption functions
 * go on through captionWindow, which may swap the window for the frame inside a group box.
 * captionWidth and captionRoom both answer in device pixels, so a caller can compare them directly
 * to see whether a caption fits. Nothing is kept between calls: device contexts and bitmaps are
 * released before each function returns.
 */
#include "NativeLook.h"

#include "Win32Probe.h"

#include <commctrl.h>

#include <string>

namespace look {
namespace {

std::wstring className(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

LONG_PTR styleOf(HWND window)
{
    return GetWindowLongPtrW(window, GWL_STYLE);
}

// The button kinds are numbers in the low style bits, not flags, so they are masked out and
// compared whole. BS_GROUPBOX (7) contains the bits of BS_AUTOCHECKBOX (3), and a plain bit test
// would take one for the other.
bool isButtonKind(HWND window, LONG_PTR kind)
{
    return lstrcmpiW(className(window).c_str(), L"BUTTON") == 0 && (styleOf(window) & BS_TYPEMASK) == kind;
}

// A group box is a container of ours with the system's BS_GROUPBOX frame inside.
HWND groupFrame(HWND window)
{
    // Looks at direct children only and takes the first match; null tells captionWindow to stay
    // with the control's own window.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (isButtonKind(child, BS_GROUPBOX))
            return child;
    return nullptr;
}

// What DrawText shows of the caption with prefix processing ("&All" -> "All").
std::wstring shown(HWND window)
{
    int length = GetWindowTextLengthW(window);
    std::wstring text(std::size_t(length) + 1, L'\0');
    // The announced length may be larger than the text, so the string is cut to the count really
    // copied, which also drops the terminator.
    text.resize(std::size_t(GetWindowTextW(window, text.data(), length + 1)));
    // A button always treats "&" as a prefix; any other class is judged by the static control's
    // SS_NOPREFIX bit.
    bool prefixed = lstrcmpiW(className(window).c_str(), L"BUTTON") == 0 || !(styleOf(window) & SS_NOPREFIX);
    if (!prefixed)
        return text;
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the mark and keeps what follows, so "A&&B" gives "A&B". A lone "&" at the very end
        // has nothing to mark and stays.
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

SIZE extent(HWND window, const std::wstring& text)
{
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    HDC dc = GetDC(window);
    // A window that reports no font is measured with DEFAULT_GUI_FONT.
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size;
}

HWND captionWindow(TControl& control)
{
    HWND window = windowOf(control);
    HWND frame = groupFrame(window);
    return frame ? frame : window;
}

} // namespace

// 96 dpi counts as 1.0, so a screen at 144 dpi gives 1.5.
double surfaceScale()
{
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi / 96.0;
}

int captionWidth(TControl& control)
{
    HWND window = captionWindow(control);
    return int(extent(window, shown(window)).cx);
}

int captionRoom(TControl& control)
{
    HWND window = captionWindow(control);
    RECT client;
    GetClientRect(window, &client);
    int width = client.right;
    if (isButtonKind(window, BS_AUTOCHECKBOX) || isButtonKind(window, BS_CHECKBOX)) {
        // The box and the gap after it: what the button asks beyond its text.
        SIZE ideal{};
        // With a client width of 120, an ideal width of 90 and a caption of 70, box and gap take
        // 20 and the caption has room for 100. If the button does not answer, the line below
        // estimates both from system metrics and the font.
        if (SendMessageW(window, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)) && ideal.cx > 0)
            return width - (ideal.cx - captionWidth(control));
        return width - (GetSystemMetrics(SM_CXMENUCHECK) + extent(window, L"0").cx / 2);
    }
    if (isButtonKind(window, BS_PUSHBUTTON) || isButtonKind(window, BS_DEFPUSHBUTTON))
        // The 3-D edge and the focus frame inside it, on each side.
        return width - 2 * (GetSystemMetrics(SM_CXEDGE) + 2);
    if (isButtonKind(window, BS_GROUPBOX))
        // The caption starts one average character in from the frame's corner.
        return width - 2 * int(extent(window, L"x").cx + 2);
    return width;
}

Pixels grab(TControl& control)
{
    HWND window = windowOf(control);
    // RDW_UPDATENOW paints before the call returns, so the copy below does not pick up stale
    // content; the loop then handles whatever is still queued.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    RECT r;
    GetClientRect(window, &r);
    Pixels pixels;
    pixels.width = r.right;
    pixels.height = r.bottom;
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = pixels.width;
    // A negative height puts the top row first, so pixel 0 is the top left corner.
    info.bmiHeader.biHeight = -pixels.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, pixels.width, pixels.height, source, 0, 0, SRCCOPY);
    // GDI may batch drawing calls; the bits are read directly, so the copy has to be finished
    // first.
    GdiFlush();
    auto* data = static_cast<const std::uint32_t*>(bits);
    pixels.rgb.assign(data, data + std::size_t(pixels.width) * std::size_t(pixels.height));
    // The fourth byte carries no colour, and clearing it lets pixels be compared as plain
    // 0xRRGGBB.
    for (auto& p : pixels.rgb)
        p &= 0xFFFFFFu;
    // The bitmap must leave the device context before it can be deleted, and deleting it frees the
    // bits, so this comes after the copy into the vector.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return pixels;
}

} // namespace look

#include "platform/win32/Wide.h"

namespace look {
namespace {

BOOL CALLBACK findToolTip(HWND window, LPARAM found)
{
    wchar_t name[64];
    if (GetClassNameW(window, name, 64) && lstrcmpiW(name, TOOLTIPS_CLASSW) == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        // FALSE ends the enumeration, so the first tooltip window found is the one used.
        return FALSE;
    }
    return TRUE;
}

} // namespace

Toolkit toolkit()
{
    return Toolkit::Win32;
}

// The tooltip window shows, for the mouse over a control, the text of the tool that is
// registered for the control's window.
std::optional<std::string> hint(TControl& control)
{
    HWND window = windowOf(control);
    HWND tip = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findToolTip, reinterpret_cast<LPARAM>(&tip));
    if (!tip)
        return std::nullopt;
    wchar_t text[256] = {};
    TOOLINFOW tool{};
    // The size without the lpReserved field, which older common controls accept too.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    // A tool is found by the pair of hwnd and uId, so both must match what was registered: the
    // parent window and the control's handle as the id.
    tool.hwnd = GetParent(window);
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = text;
    if (!SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)))
        return std::nullopt;
    return platform::win32::toUtf8({text, size_t(lstrlenW(text))});
}

} // namespace look

namespace look {

TRect comboField(TCustomComboBox& combo)
{
    RECT r;
    GetWindowRect(windowOf(combo), &r); // a drop-down list combo's window is its field
    return TRect{r.left, r.top, r.right, r.bottom};
}

// Screen coordinates in device pixels, as in comboField. The list is a window apart from the
// combo, so its handle has to be asked for; without one the rectangle is empty.
TRect comboList(TCustomComboBox& combo)
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(windowOf(combo), &info) || !info.hwndList)
        return {};
    RECT r;
    GetWindowRect(info.hwndList, &r);
    return TRect{r.left, r.top, r.right, r.bottom};
}

} // namespace look

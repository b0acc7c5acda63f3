#include "vcl/win32/Dialogs.h"

#include "vcl/win32/Accessible.h"
#include "vcl/win32/Dpi.h"

#include <oleacc.h>

#include <algorithm>
#include <vector>

namespace vcl::win32 {

namespace {

// The static that holds the message: a reader gets its text as the box's description.
constexpr int kTextId = 100;

struct DialogState {
    const std::wstring* text;
    bool defaultNo = false;
    HFONT font = nullptr;
};

// An empty in-memory template: the dialog manager gives us the modal loop, the owner's
// disabling and the keyboard (Enter = default button, Escape = IDCANCEL); the controls are
// made in WM_INITDIALOG so they can be measured in pixels.
std::vector<WORD> emptyTemplate(const std::wstring& caption)
{
    std::vector<WORD> t(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto* header = reinterpret_cast<DLGTEMPLATE*>(t.data());
    header->style = DS_MODALFRAME | DS_CENTER | DS_SETFOREGROUND | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    header->dwExtendedStyle = WS_EX_DLGMODALFRAME;
    header->cdit = 0;
    header->cx = 200;
    header->cy = 80;
    t.push_back(0); // no menu
    t.push_back(0); // the default dialog class
    for (wchar_t c : caption)
        t.push_back(WORD(c));
    t.push_back(0);
    return t;
}

HWND child(HWND dialog, const wchar_t* cls, const wchar_t* text, DWORD style, int id, int x, int y, int w, int h,
           HFONT font)
{
    HWND control = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, dialog,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                   nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void layOut(HWND dialog, DialogState& state)
{
    int dpi = windowDpi(dialog);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    state.font = CreateFontIndirectW(&metrics.lfMessageFont);

    auto px = [dpi](int v) { return scaleToDpi(v, dpi); };
    int icon = GetSystemMetrics(SM_CXICON);
    int margin = px(12);

    // Measure the text as the static control will draw it (word break, no prefix).
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, state.font);
    RECT textRect{0, 0, px(360), 0};
    DrawTextW(dc, state.text->c_str(), -1, &textRect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);

    int buttonW = px(75), buttonH = std::max(px(23), int(tm.tmHeight) + px(8)), gap = px(8);
    // A few pixels over the measure: wine's hinted glyphs overhang the advance widths that
    // DT_CALCRECT adds up, and would lose the last letter.
    int textW = std::max(int(textRect.right) + px(4), 2 * buttonW + gap - icon - margin);
    int textH = textRect.bottom;
    int top = margin;
    int bodyH = std::max(icon, textH);
    int clientW = margin + icon + margin + textW + margin;
    int clientH = top + bodyH + margin + buttonH + margin;

    HWND iconStatic = child(dialog, L"STATIC", nullptr, SS_ICON, -1, margin, top, icon, icon, state.font);
    SendMessageW(iconStatic, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_WARNING)), 0);
    child(dialog, L"STATIC", state.text->c_str(), SS_LEFT | SS_NOPREFIX, kTextId, margin + icon + margin,
          top + (bodyH - textH) / 2, textW, textH, state.font);
    int buttonsX = (clientW - (2 * buttonW + gap)) / 2;
    int buttonsY = top + bodyH + margin;
    // The default button wears the default frame, has the focus and answers Enter (the
    // dialog manager sends the focused push button's id, else DM_SETDEFID's).
    DWORD yesStyle = state.defaultNo ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON;
    DWORD noStyle = state.defaultNo ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    HWND yes = child(dialog, L"BUTTON", L"&Yes", yesStyle | WS_TABSTOP | WS_GROUP, IDYES, buttonsX, buttonsY, buttonW,
                     buttonH, state.font);
    HWND no = child(dialog, L"BUTTON", L"&No", noStyle | WS_TABSTOP, IDNO, buttonsX + buttonW + gap, buttonsY, buttonW,
                    buttonH, state.font);
    SendMessageW(dialog, DM_SETDEFID, state.defaultNo ? IDNO : IDYES, 0);
    speakAsItsClass(yes);
    speakAsItsClass(no);

    RECT frame{0, 0, clientW, clientH};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    int w = frame.right - frame.left, h = frame.bottom - frame.top;
    // Centred on the owner's monitor, as a message box is.
    HMONITOR monitor = MonitorFromWindow(GetParent(dialog) ? GetParent(dialog) : dialog, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoW(monitor, &mi);
    int x = mi.rcWork.left + (mi.rcWork.right - mi.rcWork.left - w) / 2;
    int y = mi.rcWork.top + (mi.rcWork.bottom - mi.rcWork.top - h) / 2;
    SetWindowPos(dialog, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    SetFocus(state.defaultNo ? no : yes);
}

bool lookUpBox(HWND dialog, LONG object, AccessibleAnswer& answer)
{
    if (object != OBJID_CLIENT)
        return false;
    answer.role = ROLE_SYSTEM_DIALOG;
    wchar_t text[1024] = {};
    GetDlgItemTextW(dialog, kTextId, text, int(std::size(text)));
    answer.description = text;
    return true;
}

INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_GETOBJECT:
        if (LRESULT object = answerGetObject(dialog, wParam, lParam, &lookUpBox)) {
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT, object);
            return TRUE;
        }
        break;
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        layOut(dialog, *reinterpret_cast<DialogState*>(lParam));
        MessageBeep(MB_ICONWARNING);
        return FALSE; // the focus is set
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDYES: EndDialog(dialog, IDYES); return TRUE;
        case IDNO:
        case IDCANCEL: // Escape and the close box
            EndDialog(dialog, IDNO);
            return TRUE;
        }
        break;
    case WM_DESTROY:
        if (state && state->font) {
            DeleteObject(state->font);
            state->font = nullptr;
        }
        break;
    }
    return FALSE;
}

// Line breaks as the static control draws them: a lone carriage return (the program's
// own texts use one) or CR LF becomes a line feed.
std::wstring withLineFeeds(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r') {
            out += L'\n';
            if (i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

bool askWarningYesNo(HWND owner, const std::wstring& caption, const std::wstring& text, bool defaultNo)
{
    std::vector<WORD> dialogTemplate = emptyTemplate(caption);
    std::wstring shown = withLineFeeds(text);
    DialogState state{&shown, defaultNo};
    INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                             reinterpret_cast<DLGTEMPLATE*>(dialogTemplate.data()), owner, dialogProc,
                                             reinterpret_cast<LPARAM>(&state));
    return answer == IDYES;
}

} // namespace vcl::win32

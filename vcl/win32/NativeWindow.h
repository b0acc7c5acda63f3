#pragma once
// One native window of ours, and the single window procedure that all of them share. Our
// own classes (forms, panels, picture buttons, pictures, bevels) and the system's controls
// (subclassed) both land in onMessage; notifications that Win32 sends to a control's
// parent (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR...) are passed
// back to the control that caused them, through onReflected, so each control turns its own
// notifications into events.
#include "vcl/Types.h"

#include <windows.h>

#include <string>

namespace vcl::win32 {

class NativeWindow {
public:
    NativeWindow() = default;
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;
    virtual ~NativeWindow();

    HWND handle() const { return m_handle; }
    // A window of our own class (not a subclassed system control).
    bool ownClass() const { return m_handle && !m_subclassed; }
    static NativeWindow* fromHandle(HWND window);
    // What children see behind them; the controls answer with their colour.
    virtual TColor backgroundColor() const { return clBtnFace; }

    // A window of our own class ("BrushwickForm" for top-level windows, "BrushwickWindow"
    // for children). Rectangles are in device pixels, relative to the parent.
    HWND createOwn(DWORD exStyle, DWORD style, const std::wstring& text, HWND parent, const RECT& r);
    // A system control (L"BUTTON", WC_COMBOBOXW, ...), subclassed so that its messages
    // reach onMessage too.
    HWND createSystem(const wchar_t* className, DWORD exStyle, DWORD style, const std::wstring& text, HWND parent,
                      const RECT& r);
    void destroy();

protected:
    // Every message of this window; return true when handled, with its result in `result`.
    virtual bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // A notification this control sent to its parent, handed back to it.
    virtual bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The window is gone (destroyed by us, by its parent, or by the system).
    virtual void onDestroyed() {}
    // The class's own handling (DefWindowProcW, or the system control's procedure).
    LRESULT defaultProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend struct WindowProcedures;
    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    bool reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void attach(HWND window);
    void detach();

    HWND m_handle = nullptr;
    UINT m_id = 0;
    bool m_subclassed = false;
};

// The class names of our own windows, for telling our top-level forms apart.
extern const wchar_t* const kFormClassName;
extern const wchar_t* const kChildClassName;
bool isOurForm(HWND window);
// A dialog box of the system's dialog class ("#32770"): message boxes, our warning box.
bool isDialogBox(HWND window);

// Exceptions must not unwind through user32's frames (DispatchMessageW, SendMessageW): the
// window procedure catches what a handler let out and hands it here. The application
// object installs its handler (the error box); by default the message goes to stderr.
using UnhandledExceptionHook = void (*)(const char* message);
void setUnhandledExceptionHook(UnhandledExceptionHook hook);
void reportUnhandledException(const char* message);

} // namespace vcl::win32

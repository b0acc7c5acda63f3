#pragma once
// What the contract tests need from the native toolkit: read properties back from the
// native widgets (never from our own fields), and act as the user does, through native
// input. One implementation per back end: qt/ and win32/.
#include "vcl/Vcl.h"

#include <functional>
#include <string>
#include <vector>

struct NativeFont {
    std::string family;  // the face actually used
    int pixelHeight = 0; // character height (em) in pixels at 96 dpi
    bool bold = false;
    bool fixedPitch = false;
};

struct NativeFormLook {
    bool titleBar = false;
    bool sizeable = false;
    bool systemMenu = false;
    bool minimizeBox = false;
    bool maximizeBox = false;
};

// Pixels as 0xAARRGGBB, rows top to bottom, in device pixels.
struct NativeImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels.at(std::size_t(y) * std::size_t(width) + std::size_t(x)); }
    std::uint32_t rgb(int x, int y) const { return at(x, y) & 0xFFFFFFu; }
};

// A control as assistive technology reads it through the platform's own interface (Qt's
// accessibility API, MSAA). Roles by their common names: "push button", "frame", "dialog",
// "status bar", "combo box", "label", "check box", "pane", "graphic", "client", ... or
// "role N" for one without a name here.
struct NativeAccessible {
    std::string role;
    std::string name;
    std::string description;
    bool pressAction = false; // it can be pressed (Qt's press action, MSAA's default action)
    // The text a reader gives as the control's label: Qt's "labelled by" relation (on Linux
    // Qt names a combo box by its current text); MSAA has no relation: its name.
    std::string label;
    bool focused = false;
    int depth = 0; // in a tree: 0 for the window
};

// The active modal box (a message box) as the system shows it, in 96-dpi pixels.
struct NativeBoxLook {
    TRect frame;                // outer top-left on the screen, client size
    std::vector<TRect> buttons; // within the client area, left to right
    int textLines = 0;          // lines the message text takes
    NativeFont textFont;
};

enum class ProbeKey { Tab, ShiftTab, Enter, Escape, Space, Down, Up, PageDown, PageUp, Home, End, LetterA };

class NativeProbe {
public:
    static NativeProbe& instance(); // defined by each back end's probe
    virtual ~NativeProbe() = default;

    // Reading back. Geometry is converted to 96-dpi pixels, within the parent's client
    // area; a form's bounds are its outer top-left on the screen and its client size.
    virtual std::string text(TControl& control) = 0;
    virtual TRect bounds(TControl& control) = 0;
    virtual TSize clientSize(TCustomForm& form) = 0;
    virtual bool visible(TControl& control) = 0;
    virtual bool enabled(TControl& control) = 0;
    virtual bool focused(TControl& control) = 0;
    virtual NativeFont font(TControl& control) = 0;
    virtual NativeFormLook formLook(TCustomForm& form) = 0;
    // The native window (as TControl::Handle gives it) of the form the system keeps this
    // one with (Win32: its owner; Qt: its transient parent), 0 for none.
    virtual std::uintptr_t windowOwner(TCustomForm& form) = 0;
    virtual bool checked(TCheckBox& box) = 0;
    // The push button wears the default frame (the one Enter clicks).
    virtual bool defaultFrame(TButton& button) = 0;
    virtual std::string statusText(TStatusBar& bar) = 0;
    virtual int listCount(TListBox& list) = 0;
    virtual std::string listText(TListBox& list, int index) = 0;
    virtual int listItemHeight(TListBox& list) = 0; // 96 dpi
    virtual int listTopIndex(TListBox& list) = 0;
    // How many times the native list was told that all its rows changed (a model reset,
    // a new owner-data count) since the window was made.
    virtual int listRefreshes(TListBox& list) = 0;
    virtual int comboCount(TCustomComboBox& combo) = 0;
    virtual std::string comboText(TCustomComboBox& combo, int index) = 0;
    virtual int comboIndex(TCustomComboBox& combo) = 0;
    virtual int comboItemHeight(TCustomComboBox& combo) = 0; // surface pixels
    // What the control looks like, painted by the toolkit into an image (not the screen).
    virtual NativeImage grab(TControl& control) = 0;
    // Device pixels per 96-dpi pixel.
    virtual double deviceScale() = 0;
    // The window's icon as the system shows it: the large (32) or small (16) one.
    virtual NativeImage windowIcon(TCustomForm& form, bool large) = 0;
    // The test program carries an icon resource of its own (Win32), which wins.
    virtual bool programHasIconResource() = 0;

    // Acting as the user. Each returns after the toolkit has delivered the input.
    virtual void click(TControl& control) = 0;       // mouse press and release inside
    virtual void doubleClick(TControl& control) = 0; // two clicks inside, quickly
    // The mouse cursor the system shows over the control's middle.
    virtual TCursor cursorOver(TControl& control) = 0;
    virtual void pressKey(TControl& target, ProbeKey key) = 0; // target focused first
    // The key goes to whatever has the focus in the control's window.
    virtual void pressKeyHere(TControl& inWindow, ProbeKey key) = 0;
    virtual void pressAlt(TCustomForm& form, char letter) = 0;         // Alt+letter in the window
    virtual void pickComboItem(TCustomComboBox& combo, int index) = 0; // open, choose
    virtual void dropDown(TCustomComboBox& combo, bool open) = 0;      // show the list
    // Drags the list's scroll thumb with the mouse from where it is to the end of its trough.
    virtual void dragListThumbToEnd(TListBox& list) = 0;
    virtual void requestClose(TCustomForm& form) = 0; // the title bar's close button
    // The system's query before the session ends; true when the program lets it end.
    virtual bool queryEndSession() = 0;
    // The session ends, as the system ends it after that query: Win32 WM_ENDSESSION to
    // every top-level window of the program; Linux SIGTERM to this process.
    virtual void endSession() = 0;

    // Runs `action` once a modal window (a message box or a modal form) is active, from
    // inside its modal loop. pressOnModal sends a real key to that window.
    virtual void whenModal(std::function<void()> action) = 0;
    virtual void pressOnModal(ProbeKey key) = 0;
    virtual void pressAltOnModal(char letter) = 0; // Alt+letter on that window
    virtual std::string modalText() = 0;           // the active modal box's message text
    virtual NativeBoxLook modalBoxLook() = 0;

    // Assistive technology's view of a control, of a form and all below it (depth first),
    // and of the active modal box and its focused control.
    virtual NativeAccessible accessible(TControl& control) = 0;
    virtual std::vector<NativeAccessible> accessibleTree(TCustomForm& form) = 0;
    virtual NativeAccessible accessibleModal() = 0;
    virtual NativeAccessible accessibleModalFocus() = 0;
    // A reader's notices that `control`'s name changed, counted from the first call on.
    virtual int nameNotices(TControl& control) = 0;

    // Runs `action` from the event loop, once the current call has returned to it.
    virtual void later(std::function<void()> action) = 0;
    virtual void processEvents() = 0;
    virtual void paintNow(TControl& control) = 0; // a native paint, now
};

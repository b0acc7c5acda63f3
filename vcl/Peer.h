#pragma once
// The peer interface: what a back end (vcl/win32/, vcl/qt/) implements. One peer per
// native widget. Common code pushes property changes down through the peer; the peer
// reports what the user did up through the control's PeerHost. Peers never raise user
// events for changes that came from common code (setChecked, setItemIndex, ...).
//
// Each kind of peer comes with its maker, typed by what it makes; each back end defines
// every maker once, in its file for that control (vcl/win32/CheckBox.cpp,
// vcl/qt/CheckBox.cpp), and the build links exactly one back end. A control keeps the
// typed peer its maker gave it, so nothing casts a peer back to its kind.
//
// Units: control geometry is in pixels at 96 dpi; the peer scales it by the system DPI,
// as the platform's forms do. Canvas coordinates are the surface's own pixels.
#include "platform/SystemImageList.h"
#include "vcl/Graphics.h"
#include "vcl/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class CanvasPeer;

// Owner-draw item state, as the platform's ODS_ flags name them.
enum OwnerDrawState : unsigned {
    odSelected = 1,
    odFocused = 2,
    odComboBoxEdit = 4, // the item shown in the closed combo box itself
};

enum class BevelCut { None, Raised, Lowered };
// The system's frame of a tool button: standing out (not flat), under the mouse (flat), held down.
enum class ButtonFrame { Raised, Hot, Pressed };

// The mouse on a surface, in surface pixels. Down and Up are the left button's (a double
// click's second press comes as Down too); between them the surface holds the mouse, so
// Move and Up come from outside it too, and Cancel when the system took the mouse away
// before the release. Enter and Leave: the pointer came over the surface or left it.
enum class MouseAction { Enter, Leave, Down, Move, Up, Cancel };
struct MouseReport {
    MouseAction action = MouseAction::Move;
    int x = 0;
    int y = 0;
    bool inside = false; // the point lies on the surface
};
enum class FormBorder { None, Single, Sizeable, Dialog };

// What assistive technology is told a control is. Default: what its native kind says (a
// check box, a combo box, ...), or a plain client area for a surface.
enum class AccessibleRole { Default, Pane, Grouping, Graphic, PushButton, StatusBar };
struct AccessibleFacts {
    AccessibleRole role = AccessibleRole::Default;
    std::string name;        // empty: the caption, without its "&"
    std::string description; // a longer line, read after the name
};
enum BorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

// What a control answers its peer. Every call runs on the UI thread; the common side
// catches any exception from a user handler and shows it in the error box.
class PeerHost {
public:
    virtual ~PeerHost() = default;
    // A click made by the user (button, speed button, picture, check box after toggling).
    virtual void hostClicked() {}
    // The user toggled a check box; the new state.
    virtual void hostCheckToggled(bool /*checked*/) {}
    // The user picked item `index` in a combo box's list (the selection command).
    virtual void hostItemPicked(int /*index*/) {}
    // Paint item `index` of an owner-drawn list into `rect` (surface pixels).
    virtual void hostDrawItem(int /*index*/, const TRect& /*rect*/, unsigned /*state*/, CanvasPeer& /*surface*/) {}
    // The user (or the system menu) asks a form to close. The form decides; the peer
    // never hides itself.
    virtual void hostCloseRequested() {}
    // A sizeable form's client area got a new size (96-dpi pixels).
    virtual void hostResized(int /*clientWidth*/, int /*clientHeight*/) {}
    // Enter or Escape reached the form: no control that takes the key had it.
    virtual void hostDialogKey(bool /*enter*/) {}
    // The focus moved into (true) or out of this control, within its window.
    virtual void hostFocusChanged(bool /*entered*/) {}
    // A key went down or up in the focused control: true when the handler took it (the
    // control then does not see it).
    virtual bool hostKey(bool /*down*/, std::uint16_t /*virtualKey*/, unsigned /*shift*/) { return false; }
    // A character was typed (UTF-8): true when the handler dropped it.
    virtual bool hostKeyPress(const std::string& /*text*/) { return false; }
    virtual void hostDoubleClicked() {}
    // A surface is to be painted, the whole of it (`size` in surface pixels).
    virtual void hostPaint(CanvasPeer& /*surface*/, TSize /*size*/) {}
    // What the mouse did on a surface.
    virtual void hostMouse(const MouseReport& /*report*/) {}
    // A combo box's list is about to show.
    virtual void hostDroppedDown() {}
    // The width the rows of a combo box's list need to show whole (surface pixels, without
    // the list's frame or scroll bar), asked just before it opens.
    virtual int hostDroppedWidth() { return 0; }
    // A virtual list's data: number of rows and the text of one row, sorted.
    virtual int hostItemCount() { return 0; }
    virtual std::string hostItemText(int /*index*/) { return {}; }
};

class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void setBounds(const TRect& rect) = 0; // within the parent, 96 dpi
    virtual void setVisible(bool visible) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void setCaption(const std::string& caption) = 0; // "&" marks the mnemonic
    virtual void setFont(const TFontData& font) = 0;
    virtual void setColor(TColor color) = 0; // clDefault: the native widget's own
    virtual void setHint(const std::string& hint, bool show) = 0;
    virtual void setTabStop(bool tabStop) = 0;
    virtual void setCursor(TCursor cursor) = 0; // shown over the control; crDefault: its own
    virtual void setFocus() = 0;
    virtual bool focused() const = 0;
    virtual void invalidate() = 0;
    virtual void repaint() = 0; // paint at once, without running the event loop
    // Paints what is waiting to be painted, at once. When its window is shown but not yet
    // on the screen (the window system has still to map and expose it), first waits for
    // that, a bounded time, handling window-system events only: never the user's input.
    virtual void updateNow() = 0;
    // For containers: the windowed children in tab order (forms also get setTabSequence).
    virtual void setChildOrder(const std::vector<ControlPeer*>& /*children*/) {}
    // What assistive technology is told beyond what the native kind says. Setting it sends
    // no notice; announceName() tells a reader the name (or the caption standing for it)
    // changed, which it may read out then.
    virtual void setAccessible(const AccessibleFacts& /*facts*/) {}
    virtual void announceName() {}
    // HWND on Win32, QWidget* on Qt: for the back end's own use and for test probes.
    virtual std::uintptr_t nativeHandle() const = 0;
    // Where the native widgets of children go: the control's own, or its client area
    // inside a border the back end draws as a widget of its own.
    virtual std::uintptr_t nativeContainer() const { return nativeHandle(); }
};

class FormPeer : public virtual ControlPeer {
public:
    virtual void setBorder(FormBorder border, unsigned borderIcons) = 0;
    // Outer top-left on the screen and the client size, 96 dpi.
    virtual void setPlacement(int left, int top, int clientWidth, int clientHeight) = 0;
    // Every focusable control of the window, depth first, in tab order.
    virtual void setTabSequence(const std::vector<ControlPeer*>& controls) = 0;
    virtual void bringToFront() = 0;
    // The window the system keeps this one with while it is shown, above it and minimised
    // with it (Win32: its owner; X and Wayland: the window it is transient for); null: none.
    virtual void setOwner(FormPeer* owner) = 0;
    // The window's own icon; an empty one means the application's.
    virtual void setIcon(const TIcon& icon) = 0;
};
std::unique_ptr<FormPeer> makeForm(PeerHost& host);

class LabelPeer : public virtual ControlPeer {
public:
    // The control this label names for assistive technology (null: none).
    virtual void setFocusControl(ControlPeer* control) = 0;
};
std::unique_ptr<LabelPeer> makeLabel(PeerHost& host, ControlPeer& parent);

class ButtonPeer : public virtual ControlPeer {};
std::unique_ptr<ButtonPeer> makeButton(PeerHost& host, ControlPeer& parent);

class GroupBoxPeer : public virtual ControlPeer {};
std::unique_ptr<GroupBoxPeer> makeGroupBox(PeerHost& host, ControlPeer& parent);

class CheckBoxPeer : public virtual ControlPeer {
public:
    virtual void setChecked(bool checked) = 0; // no user event
};
std::unique_ptr<CheckBoxPeer> makeCheckBox(PeerHost& host, ControlPeer& parent);

// The controls we draw ourselves (panels, bevel frames, pictures, picture buttons) each
// live on a surface: a plain native window that the host paints (PeerHost::hostPaint) and
// that reports the mouse (PeerHost::hostMouse). Where the host paints nothing it shows
// what is behind it: the parent's pixels on Qt, the colour of the control or else of its
// parent on Win32 (a child window there is never see-through).
// A surface takes no focus unless setTabStop(true): then Tab reaches it in the form's
// sequence (a click still does not move the focus, as before), it reports the focus
// (hostFocusChanged, and paints again) and every key it gets, Enter and Space too, through
// hostKey; Enter that the host does not take goes on to the window's default button.
enum class SurfaceKind {
    Plain,     // a picture, a button
    Container, // holds child controls, which Tab enters; may carry the client edge
    Frame,     // only a ring two bevel edges wide is its own: inside it, what lies beneath
               // shows, and the mouse goes past the whole surface
};
class SurfacePeer : public virtual ControlPeer {
public:
    // The system's sunken client edge, outside the client area (a panel's single border):
    // children at 0, 0 sit inside it.
    virtual void setClientEdge(bool edge) = 0;
};
std::unique_ptr<SurfacePeer> makeSurface(PeerHost& host, ControlPeer& parent, SurfaceKind kind);

class StatusBarPeer : public virtual ControlPeer {
public:
    virtual void setSimpleText(const std::string& text) = 0;
};
std::unique_ptr<StatusBarPeer> makeStatusBar(PeerHost& host, ControlPeer& parent);

// A virtual list: rows come from PeerHost::hostItemCount/hostItemText. itemsChanged()
// says the rows changed; it comes once per batch, until the peer next asks
// hostItemCount. The peer refreshes then, later (when it next paints or the event loop
// runs), never once per added row.
class ListBoxPeer : public virtual ControlPeer {
public:
    virtual void setItemHeight(int height) = 0; // 96 dpi
    virtual void itemsChanged() = 0;
    virtual int topIndex() const = 0;
    virtual void setTopIndex(int index) = 0;
    // The selected row, -1 for none. Set from code: no user event. The user's choice
    // comes as hostItemPicked.
    virtual int itemIndex() const = 0;
    virtual void setItemIndex(int index) = 0;
};
std::unique_ptr<ListBoxPeer> makeListBox(PeerHost& host, ControlPeer& parent);

// A drop-down list combo box; the peer holds its own copy of the texts (they are few).
class ComboBoxPeer : public virtual ControlPeer {
public:
    virtual void setOwnerDrawFixed(bool ownerDraw) = 0;
    virtual void setItemHeight(int height) = 0; // surface pixels, as measured by a TCanvas
    virtual void setItems(const std::vector<std::string>& texts) = 0;
    virtual void addItem(const std::string& text) = 0;
    virtual void clearItems() = 0;
    virtual void setItemIndex(int index) = 0; // -1: none; no user event
};
std::unique_ptr<ComboBoxPeer> makeComboBox(PeerHost& host, ControlPeer& parent);

// A native paint surface (HDC, QPainter) or a screen measuring surface.
class CanvasPeer {
public:
    virtual ~CanvasPeer() = default;
    virtual void fillRect(const TRect& rect, TColor color) = 0;
    // The character height the system reports for the font (text metrics' tmHeight).
    virtual int textHeight(const TFontData& font, const std::string& text) = 0;
    virtual int textWidth(const TFontData& font, const std::string& text) = 0;
    virtual void drawText(const TRect& rect, const std::string& text, const TFontData& font,
                          unsigned format) = 0; // transparent background; TTextFormat flags
    virtual void drawFocusRect(const TRect& rect) = 0;
    virtual void drawSystemImage(platform::SystemImageListHandle list, int index, int x, int y, bool transparent) = 0;
    // Surface pixels per 96-dpi pixel.
    virtual double pixelScale() = 0;
    // One 3-D edge on the border of `rect`, which then shrinks inside it: a raised cut is
    // light at the top left and dark at the bottom right, a lowered one the other way
    // round; one 96-dpi pixel wide, in whole surface pixels. Nothing for None.
    virtual void drawBevel(TRect& rect, BevelCut cut) = 0;
    virtual void drawButtonFrame(const TRect& rect, ButtonFrame frame) = 0;
    // The picture stretched over `rect`, blended with what is there: its 2x pixels where
    // the surface is dense enough for them. What the back end makes to draw it is kept
    // with the picture until the picture changes.
    virtual void drawPicture(const TRect& rect, const TPicture& picture) = 0;
};

// A picture decoded by the back end: 0xAARRGGBB, straight alpha, rows top to bottom.
// Empty pixels: the bytes were not a picture it could read.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

class EventLoopPeer {
public:
    virtual ~EventLoopPeer() = default;
    virtual void run() = 0;  // returns after quit()
    virtual void quit() = 0; // may be called from a handler inside run()
};

// The whole back end. Exactly one exists: the one built into the library.
class Backend {
public:
    virtual ~Backend() = default;

    virtual std::unique_ptr<CanvasPeer> createScreenCanvas() = 0;
    virtual std::unique_ptr<EventLoopPeer> createEventLoop() = 0;
    virtual void processMessages() = 0;
    // Paints what waits to be painted and answers the window system (Win32: the queue is
    // looked at, so the windows are not taken for hung; X: the manager's pings), without
    // taking any input of the user out of the queue: it is handled once the loop runs.
    // What the system sends meanwhile (a close request, the session's query) reaches the
    // hosts, which hold it while the application is busy.
    virtual void keepAlive() = 0;
    // The last busy section ended: input held back meanwhile is to be handled now.
    virtual void busyEnded() {}

    // The screen's work area and a form's frame (outer size minus client size), 96 dpi.
    virtual TRect workArea() = 0;
    virtual TSize frameSize(FormBorder border, unsigned borderIcons) = 0;
    // Dots per inch the forms are scaled to (96: no scaling).
    virtual int pixelsPerInch() = 0;

    // The sorted list box's order: < 0, 0, > 0. Win32: CompareStringW ignoring case in the
    // user's locale; Qt: vcl::compareFoldedAscii.
    virtual int compareListText(std::string_view a, std::string_view b) = 0;
    // True when compareListText is vcl::compareFoldedAscii: the list then sorts by keys of
    // folded bytes, without a call per compare.
    virtual bool listOrderIsFoldedAscii() { return false; }

    virtual int imageListCount(platform::SystemImageListHandle list) = 0;
    virtual TSize imageListSize(platform::SystemImageListHandle list) = 0;

    // Native modal boxes. The warning box has "&Yes" and "&No"; `defaultButton` (mrYes or
    // mrNo) has the focus and answers Enter; Escape answers No.
    virtual TModalResult warningYesNo(const std::string& caption, const std::string& text,
                                      TModalResult defaultButton) = 0;
    virtual void errorBox(const std::string& caption, const std::string& text) = 0;

    virtual void setApplicationTitle(const std::string& title) = 0;
    // The cursor over every window of the program (an hourglass while it works), shown at
    // once; crDefault: each control's own again.
    virtual void setScreenCursor(TCursor cursor) = 0;
    // Qt: QImage; Win32: WIC. Never throws; an empty result for bytes it cannot read.
    virtual DecodedImage decodePng(std::span<const std::uint8_t> png) = 0;
    // The icon of every form that has none of its own (Win32: the executable's own icon
    // resource wins when it has one).
    virtual void setApplicationIcon(const TIcon& icon) = 0;
    // The system asks before logging off or shutting down: the handler answers whether
    // the session may end.
    virtual void setSessionEndQuery(std::function<bool()> query) = 0;
    // The system ends the program's session. Linux: SIGTERM, SIGINT or SIGHUP, caught
    // while a handler is set (an empty one gives them back their former handling); the
    // handler is called with now = false, and the program ends in its own time. Called
    // with now = true where the process ends once it returns: Win32 after WM_ENDSESSION
    // (the system ends it at any moment), Qt's exit() when the display has gone (the X
    // connection broke, the Wayland compositor went); when it answers true (busy work
    // would go on) the Win32 back end ends the process itself. Either way the handler
    // runs from the event loop or from a keepAlive of busy work: between two steps.
    virtual void setSessionEnd(std::function<bool(bool now)> ended) = 0;
};

// The back end of this build. Each back end defines createNativeBackend() once, in its own
// folder; the build links exactly one of them.
Backend& backend();
std::unique_ptr<Backend> createNativeBackend();

// Byte order of UTF-8 texts with A to Z folded to lower case (so "_" sorts before letters).
int compareFoldedAscii(std::string_view a, std::string_view b);

} // namespace vcl

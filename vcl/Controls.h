#pragma once
// Controls: geometry, caption, visibility, font, colour, hints, and the window handle that
// is made on first need. Every control has a native peer once its window exists.
#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/Guarded.h"
#include "vcl/Peer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TWinControl;
class TLabel;

class TControl : public TComponent, protected vcl::PeerHost {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool enabled);

    TFont* Font() { return &FFont; }
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    // Font, colour and ShowHint taken from the parent: on by default for the font and
    // ShowHint, off for the colour. Each follows the parent's while on; setting the value
    // itself turns it off, turning it on takes the parent's again.
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool parentFont);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool parentColor);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool parentShowHint);

    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool show);

    // The mouse cursor over the control (the screen's, when set, wins over it).
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);

    void Invalidate();
    void Repaint(); // paints at once, without running the event loop
    // Paints at once what waits to be painted. A form just shown is first put on the
    // screen: Show then Update, and it stands painted on the screen when Update returns,
    // though no event loop runs after (window-system events only are handled meanwhile,
    // never the user's input, for at most two seconds).
    void Update();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    // What assistive technology is told of the control: its role (the kind's own unless
    // set), its name (the caption when empty) and a line that describes it.
    const vcl::AccessibleFacts& Accessible() const { return FAccessible; }
    void SetAccessibleRole(vcl::AccessibleRole role);
    void SetAccessibleName(const std::string& name);
    void SetAccessibleDescription(const std::string& description);
    // Tells a reader, now, that the name (or the caption standing for it) changed: for a
    // line whose changes it may read out. Setting the caption alone tells nothing.
    void AnnounceName();

    // The native peer, or null before the window exists. For back ends and test probes.
    vcl::ControlPeer* Peer() const { return FPeer.get(); }

protected:
    // Makes this control's peer under the parent's (null for a form), through its kind's
    // maker; a control that talks to its peer's own kind keeps the typed pointer (KeepPeer).
    virtual std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) = 0;
    // Remembers the typed peer a maker gave and hands it on as FPeer. The typed pointer is
    // valid exactly while FPeer is set: only MakePeer fills FPeer.
    template <class P>
    static std::unique_ptr<vcl::ControlPeer> KeepPeer(P*& typed, std::unique_ptr<P> peer)
    {
        typed = peer.get();
        return peer;
    }
    virtual void Click();
    virtual void FontChanged();
    virtual void CaptionChanged() {}
    // Makes the peer (the parent's window must exist) and pushes the state to it.
    void CreatePeer();
    virtual void DestroyPeer();
    // Pushes every property to a new peer; derived controls add their own after the base.
    virtual void PushState();
    // Stores bounds without laying anything out (used by the parent's alignment).
    void StoreBounds(int left, int top, int width, int height);
    void hostClicked() override;
    void hostDoubleClicked() override;
    // Runs `action` now, or once the application's busy section ends (not at all if this
    // control is gone by then). For what the user or the system asked of the control.
    void WhenNotBusy(std::function<void()> action);

    std::unique_ptr<vcl::ControlPeer> FPeer;

    friend class TWinControl;
    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = TAlign::alNone;
    std::string FCaption;
    bool FVisible = true;
    bool FEnabled = true;
    TFont FFont;
    TColor FColor = clDefault;
    std::string FHint;
    bool FShowHint = false;
    TCursor FCursor = crDefault;
    bool FParentFont = true;
    bool FParentColor = false;
    bool FParentShowHint = true;
    vcl::AccessibleFacts FAccessible;

private:
    friend class TLabel;
    // What the label that names this control (TLabel::SetFocusControl) does once this
    // control has its window too; empty without one, or once the label has gone.
    std::function<void()> FLabelTie;
    std::weak_ptr<void> FLabelLife;
    // From the parent, now or when the parent's changes (not the control's own setting).
    void takeParentFont();
    void takeParentColor();
    void takeParentShowHint();
    void tellChildren(void (TControl::*take)(), bool TControl::*flag);
    bool FTakingParent = false;
};

// A control with a window of its own, children, and a place in the tab order.
// The window (HandleAllocated) is made on first need: HandleNeeded makes the parent's
// first, then CreateWnd, then the windows of the children.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    bool HandleAllocated() const { return FPeer != nullptr; }
    void HandleNeeded();
    std::uintptr_t Handle(); // makes the window
    void RecreateWnd();      // a list's items survive (see SaveItems/RestoreItems)

    int ControlCount() const { return int(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(std::size_t(index)); }

    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool tabStop);
    bool Focused() const;
    void SetFocus();

    void SetParent(TWinControl* parent) override;

    // The focus came into the control from another of its window, or left it for one.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    // Keys as the focused control gets them (Tab, Enter and Escape go to the window's
    // keyboard interface instead, as the platform's dialog keys do).
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

protected:
    // Makes the native window. Derived controls call the base first, then act on the new
    // window (a combo box restores its saved items in its own CreateWnd).
    virtual void CreateWnd();
    // Saves what must survive (list items), then destroys the children's windows and this.
    virtual void DestroyWnd();
    void DestroyPeer() override;
    void PushState() override;
    // Lays out aligned children after a size change.
    void AlignControls();
    // Tells the form's peer the whole tab sequence again.
    void TabOrderChanged();
    // A window of its own that needs no parent (a form); every other control needs one.
    virtual bool StandsAlone() const { return false; }
    // Called on the topmost control when the tab sequence below it changed.
    virtual void TabSequenceChanged() {}
    void collectTabSequence(std::vector<vcl::ControlPeer*>& out) const;
    void hostFocusChanged(bool entered) override;
    bool hostKey(bool down, std::uint16_t key, unsigned shift) override;
    bool hostKeyPress(const std::string& text) override;

private:
    friend class TControl;
    friend class TGraphicControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void CreateChildWindows();
    std::vector<TControl*> FControls;   // all children, in insertion order
    std::vector<TWinControl*> FTabList; // windowed children, in tab order
    bool FTabStop = false;
    bool FAligning = false;
};

// A control that draws on its parent on the platform; here it still has a native peer,
// made with its parent's window. It takes no focus unless TabStop is set: then Tab reaches
// it (a click does not), ahead of its parent's windowed children, in the order the graphic
// controls were put in the parent, and it gets the keys while it has the focus.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;

    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool tabStop);
    bool Focused() const;
    void SetFocus();

protected:
    void PushState() override;
    // Painted again: a control that takes the focus shows it.
    void hostFocusChanged(bool entered) override;

private:
    bool FTabStop = false;
};

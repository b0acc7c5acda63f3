/*
 * Keeps a control's state in its own fields and copies it to a native peer when there is one, so
 * that a control can be set up before its window exists. HandleNeeded climbs to the topmost parent
 * and windows are then made downwards; DestroyWnd takes them down children first. Font, colour and
 * ShowHint flow from parent to child through the take methods and tellChildren while the matching
 * flag is on. SetBounds leads to AlignControls, changes of tab order climb to the topmost control,
 * and events from the peer wait out a busy section before their handlers run.
 */
#include "vcl/Controls.h"

#include "vcl/Busy.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner)
{
    // Font() hands out FFont itself, so this callback is how the control learns that its font
    // changed. A change made while takeParentFont runs leaves FParentFont on; one from elsewhere
    // turns it off.
    FFont.OnChange = [this] {
        if (Destroying())
            return;
        if (!FTakingParent)
            FParentFont = false;
        FontChanged();
        tellChildren(&TControl::takeParentFont, &TControl::FParentFont);
    };
}

TControl::~TControl()
{
    BeginDestroy();
    // RemoveControl drops the peer and erases this pointer from the parent's lists, so the parent
    // is not left holding a destroyed child.
    if (FParent)
        FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == FParent)
        return;
    // The old parent lets go first: RemoveControl destroys the peer and clears FParent, so with a
    // null parent the control ends up with neither.
    if (FParent)
        FParent->RemoveControl(this);
    if (parent) {
        parent->InsertControl(this);
        // Before the window is made, so that it is made with them.
        takeParentFont();
        takeParentColor();
        takeParentShowHint();
        // Under a parent that has its window, ours is made now: a windowed control's
        // through CreateWnd (and with its children), a graphic control's with the parent's.
        if (parent->HandleAllocated()) {
            if (auto* win = dynamic_cast<TWinControl*>(this))
                win->HandleNeeded();
            else
                CreatePeer();
        }
        parent->AlignControls();
    }
}

void TControl::StoreBounds(int left, int top, int width, int height)
{
    FLeft = left;
    FTop = top;
    // Alignment can run out of room and ask for a negative size: in a client height of 100, two
    // alTop children of heights 80 and 40 leave -20 for an alClient one, which is stored as 0.
    FWidth = std::max(0, width);
    FHeight = std::max(0, height);
    if (FPeer)
        FPeer->setBounds(BoundsRect());
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    StoreBounds(left, top, width, height);
    // The layout may override what was just stored: an alTop control keeps its new height but gets
    // its position and width from the parent. The parent places it with StoreBounds, not
    // SetBounds, so this does not recurse.
    if (FParent && FAlign != TAlign::alNone)
        FParent->AlignControls();
    if (auto* self = dynamic_cast<TWinControl*>(this))
        self->AlignControls();
}

void TControl::SetAlign(TAlign align)
{
    if (FAlign == align)
        return;
    FAlign = align;
    if (FParent)
        FParent->AlignControls();
}

void TControl::SetCaption(const std::string& caption)
{
    if (FCaption == caption)
        return;
    FCaption = caption;
    if (FPeer)
        FPeer->setCaption(FCaption);
    CaptionChanged();
}

void TControl::SetVisible(bool visible)
{
    if (FVisible == visible)
        return;
    FVisible = visible;
    if (FPeer)
        FPeer->setVisible(visible);
    // collectTabSequence passes over a hidden windowed child with all below it, and
    // graphicTabStops a hidden graphic one, so the sequence has to be built again.
    if (FParent)
        FParent->TabOrderChanged();
}

void TControl::SetEnabled(bool enabled)
{
    if (FEnabled == enabled)
        return;
    FEnabled = enabled;
    if (FPeer)
        FPeer->setEnabled(enabled);
}

void TControl::SetColor(TColor color)
{
    // Cleared before the comparison, so that setting the colour the control already has still
    // detaches it from the parent's.
    if (!FTakingParent)
        FParentColor = false;
    if (FColor == color)
        return;
    FColor = color;
    if (FPeer)
        FPeer->setColor(color);
    tellChildren(&TControl::takeParentColor, &TControl::FParentColor);
}

void TControl::SetParentFont(bool parentFont)
{
    // Turning the flag off keeps the present font, since takeParentFont then returns at once.
    FParentFont = parentFont;
    takeParentFont();
}

void TControl::SetParentColor(bool parentColor)
{
    FParentColor = parentColor;
    takeParentColor();
}

void TControl::SetParentShowHint(bool parentShowHint)
{
    FParentShowHint = parentShowHint;
    takeParentShowHint();
}

void TControl::takeParentFont()
{
    if (!FParentFont || !FParent)
        return;
    // Marks the change as the parent's. Without it the OnChange callback would clear FParentFont,
    // and the control would follow its parent just once.
    FTakingParent = true;
    FFont.Assign(FParent->FFont);
    FTakingParent = false;
}

void TControl::takeParentColor()
{
    if (!FParentColor || !FParent)
        return;
    FTakingParent = true;
    SetColor(FParent->FColor);
    FTakingParent = false;
}

void TControl::takeParentShowHint()
{
    if (!FParentShowHint || !FParent)
        return;
    FTakingParent = true;
    SetShowHint(FParent->FShowHint);
    FTakingParent = false;
}

// Passes a change one level down. The take method changes the child's value, and that change calls
// tellChildren for the next level, so it spreads until it meets a control whose flag is off. A
// colour also stops at a control that already has it.
void TControl::tellChildren(void (TControl::*take)(), bool TControl::*flag)
{
    auto* self = dynamic_cast<TWinControl*>(this);
    if (!self)
        return;
    for (int i = 0; i < self->ControlCount(); ++i) {
        TControl* child = self->Controls(i);
        if (child->*flag)
            (child->*take)();
    }
}

void TControl::SetHint(const std::string& hint)
{
    FHint = hint;
    if (FPeer)
        FPeer->setHint(FHint, FShowHint);
}

void TControl::SetShowHint(bool show)
{
    if (!FTakingParent)
        FParentShowHint = false;
    FShowHint = show;
    if (FPeer)
        FPeer->setHint(FHint, FShowHint);
    // There is no early return for an unchanged value as in SetColor, so following children are
    // told on every call.
    tellChildren(&TControl::takeParentShowHint, &TControl::FParentShowHint);
}

void TControl::SetCursor(TCursor cursor)
{
    FCursor = cursor;
    if (FPeer)
        FPeer->setCursor(cursor);
}

void TControl::SetAccessibleRole(vcl::AccessibleRole role)
{
    FAccessible.role = role;
    if (FPeer)
        FPeer->setAccessible(FAccessible);
}

void TControl::SetAccessibleName(const std::string& name)
{
    FAccessible.name = name;
    if (FPeer)
        FPeer->setAccessible(FAccessible);
}

void TControl::SetAccessibleDescription(const std::string& description)
{
    FAccessible.description = description;
    if (FPeer)
        FPeer->setAccessible(FAccessible);
}

void TControl::AnnounceName()
{
    if (FPeer)
        FPeer->announceName();
}

void TControl::Invalidate()
{
    if (FPeer)
        FPeer->invalidate();
}

void TControl::Repaint()
{
    if (FPeer)
        FPeer->repaint();
}

void TControl::Click()
{
    if (OnClick)
        vclGuarded([this] { OnClick(this); });
}

void TControl::hostClicked()
{
    if (!Destroying())
        WhenNotBusy([this] { Click(); });
}

void TControl::hostDoubleClicked()
{
    if (!Destroying())
        WhenNotBusy([this] {
            // The handler is looked up when the action runs, so one set or cleared during the busy
            // section counts.
            if (OnDblClick)
                vclGuarded([this] { OnDblClick(this); });
        });
}

void TControl::WhenNotBusy(std::function<void()> action)
{
    vcl::whenNotBusy(Life(), std::move(action));
}

void TControl::Update()
{
    if (!FPeer)
        return;
    // Waiting for the window system runs its events: nothing the user does acts meanwhile.
    TBusySection busy;
    FPeer->updateNow();
}

void TControl::FontChanged()
{
    if (FPeer)
        FPeer->setFont(FFont.FontData());
}

void TControl::CreatePeer()
{
    if (FPeer)
        return;
    vcl::ControlPeer* parentPeer = FParent ? FParent->FPeer.get() : nullptr;
    FPeer = MakePeer(parentPeer);
    // FPeer must be filled first, because PushState writes through it. Setters called before this
    // point reached the fields alone; here the peer gets their values.
    PushState();
    // A label made before this control names it once this one has its window too.
    if (FLabelTie && !FLabelLife.expired())
        FLabelTie();
}

void TControl::DestroyPeer()
{
    FPeer.reset();
}

void TControl::PushState()
{
    FPeer->setBounds(BoundsRect());
    FPeer->setFont(FFont.FontData());
    FPeer->setColor(FColor);
    FPeer->setCaption(FCaption);
    FPeer->setHint(FHint, FShowHint);
    FPeer->setCursor(FCursor);
    FPeer->setEnabled(FEnabled);
    FPeer->setAccessible(FAccessible);
    // Visibility comes last here, so that the peer has its bounds, font and caption before it is
    // shown.
    FPeer->setVisible(FVisible);
}

TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner)
{
}

TWinControl::~TWinControl()
{
    // Marks this control first, so that RemoveControl, which each deleted child calls from
    // ~TControl, skips the layout. The same call erases the child from FControls, which is what
    // ends the loop below.
    BeginDestroy();
    // The platform frees the child controls with their parent.
    while (!FControls.empty())
        delete FControls.back();
    // A virtual call in a destructor stops at this class, so an override of DestroyWnd in a
    // derived control does not run here.
    DestroyWnd();
}

// If the parent had no window, its CreateChildWindows makes ours on the way and the second check
// returns. If it had one already, the parent's call does nothing and ours is made here. A control
// that has no parent and does not stand alone gets a std::logic_error.
void TWinControl::HandleNeeded()
{
    if (HandleAllocated())
        return;
    if (FParent) {
        FParent->HandleNeeded(); // makes ours too, with the parent's children
        if (HandleAllocated())
            return;
    } else if (!StandsAlone()) {
        throw std::logic_error("Control '" + Name() + "' has no parent window");
    }
    CreateWnd();
    CreateChildWindows();
    TabOrderChanged();
}

std::uintptr_t TWinControl::Handle()
{
    HandleNeeded();
    return FPeer->nativeHandle();
}

void TWinControl::CreateWnd()
{
    CreatePeer();
}

void TWinControl::PushState()
{
    TControl::PushState();
    FPeer->setTabStop(FTabStop);
}

void TWinControl::CreateChildWindows()
{
    // Walks a copy, so that a child added or removed while windows are made does not upset the
    // loop. HandleNeeded on a child finds this control's window already there and goes on to make
    // its own.
    for (TControl* child : std::vector<TControl*>(FControls)) {
        if (auto* win = dynamic_cast<TWinControl*>(child))
            win->HandleNeeded();
        else
            child->CreatePeer();
    }
    AlignControls();
}

void TWinControl::DestroyWnd()
{
    // Children first: their native widgets live inside ours.
    for (TControl* child : FControls) {
        // A windowed child goes through the virtual DestroyWnd, so that an override can save what
        // must outlive the window.
        if (auto* win = dynamic_cast<TWinControl*>(child)) {
            if (win->HandleAllocated())
                win->DestroyWnd();
        } else {
            child->DestroyPeer();
        }
    }
    FPeer.reset();
}

void TWinControl::DestroyPeer()
{
    // RemoveControl calls DestroyPeer without knowing the kind of control; a windowed one must
    // take its children's peers down as well as its own.
    DestroyWnd();
}

void TWinControl::RecreateWnd()
{
    if (!HandleAllocated())
        return;
    // The fields outlive the peer, and PushState hands them to the new one. Under a parent that
    // keeps its window, HandleNeeded remakes just this control and those below it.
    DestroyWnd();
    HandleNeeded();
}

void TWinControl::SetParent(TWinControl* parent)
{
    if (parent == FParent)
        return;
    if (HandleAllocated())
        DestroyWnd(); // a window cannot move between native parents here
    // Kept because the base call overwrites FParent, and the tab sequence changes both where the
    // control was and where it goes.
    TWinControl* old = FParent;
    TControl::SetParent(parent);
    if (old)
        old->TabOrderChanged();
    if (parent)
        parent->TabOrderChanged();
}

void TWinControl::InsertControl(TControl* control)
{
    control->FParent = this;
    FControls.push_back(control);
    if (auto* win = dynamic_cast<TWinControl*>(control))
        FTabList.push_back(win);
}

void TWinControl::RemoveControl(TControl* control)
{
    // Called from ~TControl too, when the dynamic type is already down to TControl: so
    // compare pointers rather than cast.
    control->DestroyPeer();
    FTabList.erase(std::remove_if(FTabList.begin(), FTabList.end(),
                                  [control](TWinControl* w) { return static_cast<TControl*>(w) == control; }),
                   FTabList.end());
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    control->FParent = nullptr;
    if (!Destroying())
        AlignControls();
}

int TWinControl::TabOrder() const
{
    if (!FParent)
        return -1;
    const auto& list = FParent->FTabList;
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order)
{
    if (!FParent)
        return;
    auto& list = FParent->FTabList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The control is already out of the list, so the size is one less: with three windowed
    // children, order 5 becomes 2, the last place, and -1 becomes 0.
    order = std::clamp(order, 0, int(list.size()));
    list.insert(list.begin() + order, this);
    FParent->TabOrderChanged();
}

void TWinControl::SetTabStop(bool tabStop)
{
    if (FTabStop == tabStop)
        return;
    FTabStop = tabStop;
    if (FPeer)
        FPeer->setTabStop(tabStop);
    TabOrderChanged();
}

bool TWinControl::Focused() const
{
    return FPeer && FPeer->focused();
}

void TWinControl::SetFocus()
{
    HandleNeeded();
    FPeer->setFocus();
}

void TWinControl::hostFocusChanged(bool entered)
{
    if (Destroying())
        return;
    WhenNotBusy([this, entered] {
        const TNotifyEvent& event = entered ? OnEnter : OnExit;
        if (event)
            vclGuarded([this, &event] { event(this); });
    });
}

bool TWinControl::hostKey(bool down, std::uint16_t key, unsigned shift)
{
    const TKeyEvent& event = down ? OnKeyDown : OnKeyUp;
    // While busy the key is held for later: the control cannot be told now to drop it.
    if (Destroying() || !event)
        return false;
    if (vcl::busy()) {
        WhenNotBusy([this, down, key, shift] { hostKey(down, key, shift); });
        return false;
    }
    // The handler works on a copy and swallows the key by setting it to 0. If it is given 13 and
    // leaves 13, the result is false and the key counts as not taken.
    std::uint16_t k = key;
    vclGuarded([&] { event(this, k, shift); });
    return k == 0;
}

bool TWinControl::hostKeyPress(const std::string& text)
{
    if (Destroying() || !OnKeyPress)
        return false;
    if (vcl::busy()) {
        WhenNotBusy([this, text] { hostKeyPress(text); });
        return false;
    }
    std::string typed = text;
    vclGuarded([&] { OnKeyPress(this, typed); });
    // Here the handler swallows the input by emptying the text.
    return typed.empty();
}

namespace {

// The graphic controls of `parent` that take the focus, in the order they were put there.
std::vector<vcl::ControlPeer*> graphicTabStops(const TWinControl& parent)
{
    std::vector<vcl::ControlPeer*> stops;
    for (int i = 0; i < parent.ControlCount(); ++i) {
        auto* graphic = dynamic_cast<TGraphicControl*>(parent.Controls(i));
        if (graphic && graphic->TabStop() && graphic->Visible() && graphic->Peer())
            stops.push_back(graphic->Peer());
    }
    return stops;
}

} // namespace

// Appends to `out`, depth first: the graphic stops of this control, then each windowed child
// followed by what lies below it. A panel that is no tab stop but holds A and B, followed by a
// button C, gives A, B, C. A hidden child, or one without a peer, drops out with its whole
// subtree.
void TWinControl::collectTabSequence(std::vector<vcl::ControlPeer*>& out) const
{
    std::vector<vcl::ControlPeer*> graphics = graphicTabStops(*this);
    out.insert(out.end(), graphics.begin(), graphics.end());
    for (TWinControl* child : FTabList) {
        if (!child->FPeer || !child->Visible())
            continue;
        if (child->FTabStop)
            out.push_back(child->FPeer.get());
        child->collectTabSequence(out);
    }
}

void TWinControl::TabOrderChanged()
{
    if (FPeer) {
        // Unlike the tab sequence, this order covers direct children alone, and it includes
        // windowed ones that are hidden or are no tab stop.
        std::vector<vcl::ControlPeer*> children = graphicTabStops(*this);
        for (TWinControl* child : FTabList)
            if (child->FPeer)
                children.push_back(child->FPeer.get());
        FPeer->setChildOrder(children);
    }
    // The sequence spans the whole tree, so the topmost control is the one told, however deep the
    // change was.
    TWinControl* root = this;
    while (root->FParent)
        root = root->FParent;
    root->TabSequenceChanged();
}

// Cuts strips off a shrinking rectangle and gives what remains to alClient. In 200 by 100, a top
// of height 20, a bottom of height 10 and a left of width 50 leave the client control at 50, 20
// with a size of 150 by 70. Among controls of the same edge, the one earlier in FControls lies
// nearer to it. Hidden controls take no room, and alNone ones keep their bounds.
void TWinControl::AlignControls()
{
    // FAligning keeps a second layout of this control from starting while one is under way.
    if (FAligning || Destroying())
        return;
    FAligning = true;
    TRect room{0, 0, ClientWidth(), ClientHeight()};
    auto place = [&](TAlign align) {
        for (TControl* c : FControls) {
            if (c->Align() != align || !c->Visible())
                continue;
            switch (align) {
            case TAlign::alTop:
                c->StoreBounds(room.Left, room.Top, room.Width(), c->Height());
                room.Top += c->Height();
                break;
            case TAlign::alBottom:
                room.Bottom -= c->Height();
                c->StoreBounds(room.Left, room.Bottom, room.Width(), c->Height());
                break;
            case TAlign::alLeft:
                c->StoreBounds(room.Left, room.Top, c->Width(), room.Height());
                room.Left += c->Width();
                break;
            case TAlign::alRight:
                room.Right -= c->Width();
                c->StoreBounds(room.Right, room.Top, c->Width(), room.Height());
                break;
            case TAlign::alClient: c->StoreBounds(room.Left, room.Top, room.Width(), room.Height()); break;
            case TAlign::alNone: break;
            }
            // StoreBounds lays nothing out, so the child's own aligned children are placed from
            // here, and so on down the tree.
            if (auto* win = dynamic_cast<TWinControl*>(c))
                win->AlignControls();
        }
    };
    for (TAlign a : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient})
        place(a);
    FAligning = false;
}

void TGraphicControl::SetTabStop(bool tabStop)
{
    if (FTabStop == tabStop)
        return;
    FTabStop = tabStop;
    if (FPeer)
        FPeer->setTabStop(tabStop);
    if (FParent)
        FParent->TabOrderChanged();
}

bool TGraphicControl::Focused() const
{
    return FPeer && FPeer->focused();
}

void TGraphicControl::SetFocus()
{
    // A graphic control does not make its peer by itself: the parent's HandleNeeded makes it along
    // with the parent's window. Without a parent there is still no peer, and the call does
    // nothing.
    if (!FPeer && FParent)
        FParent->HandleNeeded();
    if (FPeer)
        FPeer->setFocus();
}

void TGraphicControl::PushState()
{
    TControl::PushState();
    FPeer->setTabStop(FTabStop);
}

void TGraphicControl::hostFocusChanged(bool)
{
    if (!Destroying())
        Invalidate();
}

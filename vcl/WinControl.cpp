/*
 * Manages a windowed control's children, the lifetime of its native peer, its tab order and the
 * layout of aligned children. HandleNeeded builds peers from the parent down, and DestroyWnd frees
 * them from the children up but leaves the control objects, so the same tree can be built again.
 * FControls holds all children and drives creation and alignment; FTabList holds the windowed ones
 * in tab order, which TabOrderChanged hands to the peers. The host functions carry focus and key
 * reports to the event handlers, put off while the application is busy.
 */
#include "vcl/Controls.h"

#include "vcl/Application.h"
#include "vcl/Forms.h"

#include <algorithm>
#include <stdexcept>

TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner)
{
}

TWinControl::~TWinControl()
{
    // Must come first: RemoveControl and the host functions test Destroying() to keep from laying
    // out or raising events on a dying control. The loop below ends because each child's
    // destructor takes it out of FControls.
    BeginDestroy();
    // The platform frees the child controls with their parent.
    while (!FControls.empty())
        delete FControls.back();
    DestroyWnd();
}

void TWinControl::HandleNeeded()
{
    if (HandleAllocated())
        return;
    // If the parent had no window, making it has made ours as well. If it already had one, its
    // HandleNeeded returned at once and ours is still to be made below. Only a form may do without
    // a parent.
    if (FParent) {
        FParent->HandleNeeded();  // makes ours too, with the parent's children
        if (HandleAllocated())
            return;
    } else if (!dynamic_cast<TCustomForm*>(this)) {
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
    // Runs over a copy, so a child list that changes while peers are made does not invalidate the
    // iterators.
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
    DestroyWnd();
}

void TWinControl::RecreateWnd()
{
    if (!HandleAllocated())
        return;
    DestroyWnd();
    HandleNeeded();
}

void TWinControl::SetParent(TWinControl* parent)
{
    if (parent == FParent)
        return;
    if (HandleAllocated())
        DestroyWnd();  // a window cannot move between native parents here
    TWinControl* old = FParent;
    TControl::SetParent(parent);
    // Told only after the move, when its FTabList no longer holds this control.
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
    // The aligned siblings take up the room that was freed.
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
    // The clamp follows the erase, so size() is the last valid place: with A, B, C, giving A order
    // 9 leaves two in the list, clamps to 2 and yields B, C, A. A negative order puts it first.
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
        // Looked up when the action runs, so a handler changed in the meantime is the one called.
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
    if (Application->Busy()) {
        // The replay goes through all the checks again, but its result is dropped: a handler that
        // zeroes the key then no longer keeps it from the control.
        WhenNotBusy([this, down, key, shift] { hostKey(down, key, shift); });
        return false;
    }
    std::uint16_t k = key;
    vclGuarded([&] { event(this, k, shift); });
    // Only zero counts; any other value the handler puts in k is discarded here.
    return k == 0;
}

bool TWinControl::hostKeyPress(const std::string& text)
{
    if (Destroying() || !OnKeyPress)
        return false;
    if (Application->Busy()) {
        WhenNotBusy([this, text] { hostKeyPress(text); });
        return false;
    }
    std::string typed = text;
    vclGuarded([&] { OnKeyPress(this, typed); });
    return typed.empty();
}

// Depth first, each control before its children. A hidden child, or one without a peer, drops out
// with its whole subtree, while a visible container that is no tab stop still contributes the
// controls inside it.
void TWinControl::collectTabSequence(std::vector<vcl::ControlPeer*>& out) const
{
    for (TWinControl* child : FTabList) {
        if (!child->FPeer || !child->Visible())
            continue;
        if (child->FTabStop)
            out.push_back(child->FPeer.get());
        child->collectTabSequence(out);
    }
}

// Sends two lists: to our own peer its direct children, tab stops or not, and to the form's peer
// the flat sequence of the whole form. The second is rebuilt from the root because a change in a
// nested control shifts what follows it. Without a form at the root, or before it has a peer, that
// part is skipped.
void TWinControl::TabOrderChanged()
{
    if (FPeer) {
        std::vector<vcl::ControlPeer*> children;
        for (TWinControl* child : FTabList)
            if (child->FPeer)
                children.push_back(child->FPeer.get());
        FPeer->setChildOrder(children);
    }
    const TWinControl* root = this;
    while (root->FParent)
        root = root->FParent;
    if (auto* form = dynamic_cast<const TCustomForm*>(root)) {
        if (auto* peer = form->formPeer()) {
            std::vector<vcl::ControlPeer*> sequence;
            form->collectTabSequence(sequence);
            peer->setTabSequence(sequence);
        }
    }
}

void TWinControl::AlignControls()
{
    if (FAligning || Destroying())
        return;
    // Keeps a nested call on this control from starting a second pass with a fresh room while this
    // one is placing children.
    FAligning = true;
    // What is still free; each placed child cuts its strip off. In a 200 by 100 client area, an
    // alTop child 20 high and an alLeft child 50 wide leave 50,20 to 200,100 for alClient.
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
                // The edge moves first, since the new Bottom is the child's top; alRight does the
                // same with Right.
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
            case TAlign::alClient:
                c->StoreBounds(room.Left, room.Top, room.Width(), room.Height());
                break;
            case TAlign::alNone:
                break;
            }
            // The child's size may have changed, so its own aligned children are laid out anew.
            if (auto* win = dynamic_cast<TWinControl*>(c))
                win->AlignControls();
        }
    };
    // The order decides the corners: top and bottom children span the full width, left and right
    // ones get the height between them, and alClient comes last for the rest. Children of equal
    // alignment stack in FControls order, but several alClient ones share the same rectangle.
    for (TAlign a : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient})
        place(a);
    FAligning = false;
}

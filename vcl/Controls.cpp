#include "vcl/Controls.h"

#include "vcl/Application.h"

#include <algorithm>
#include <exception>

bool vclGuarded(const std::function<void()>& fn)
{
    try {
        fn();
        return true;
    } catch (...) {
        Application->HandleException();
        return false;
    }
}

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner)
{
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
    if (FParent)
        FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == FParent)
        return;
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
    FWidth = std::max(0, width);
    FHeight = std::max(0, height);
    if (FPeer)
        FPeer->setBounds(BoundsRect());
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    StoreBounds(left, top, width, height);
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
    tellChildren(&TControl::takeParentShowHint, &TControl::FParentShowHint);
}

void TControl::SetCursor(TCursor cursor)
{
    FCursor = cursor;
    if (FPeer)
        FPeer->setCursor(cursor);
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
            if (OnDblClick)
                vclGuarded([this] { OnDblClick(this); });
        });
}

void TControl::WhenNotBusy(std::function<void()> action)
{
    Application->WhenNotBusy(Life(), std::move(action));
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
    PushState();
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
    FPeer->setVisible(FVisible);
}

#include "vcl/ExtCtrls.h"

#include <algorithm>

namespace {

vcl::BevelCut toPeer(TBevelCut cut)
{
    switch (cut) {
    case TBevelCut::bvNone: return vcl::BevelCut::None;
    case TBevelCut::bvLowered: return vcl::BevelCut::Lowered;
    case TBevelCut::bvRaised: return vcl::BevelCut::Raised;
    }
    return vcl::BevelCut::None;
}

} // namespace

TPanel::TPanel(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 185, 41);
    FColor = clBtnFace;
}

std::unique_ptr<vcl::ControlPeer> TPanel::MakePeer(vcl::ControlPeer* parent)
{
    return KeepPeer(FPanelPeer, vcl::makePanel(*this, *parent));
}

void TPanel::PushState()
{
    TWinControl::PushState();
    pushBevels();
}

void TPanel::pushBevels()
{
    if (FPeer)
        FPanelPeer->setBevels(toPeer(FBevelInner), toPeer(FBevelOuter), FBorderStyle == TBorderStyle::bsSingle);
}

void TPanel::SetBevelInner(TBevelCut cut)
{
    FBevelInner = cut;
    pushBevels();
}

void TPanel::SetBevelOuter(TBevelCut cut)
{
    FBevelOuter = cut;
    pushBevels();
}

void TPanel::SetBorderStyle(TBorderStyle style)
{
    FBorderStyle = style;
    pushBevels();
    AlignControls();
}

int TPanel::ClientWidth() const
{
    return std::max(0, Width() - (FBorderStyle == TBorderStyle::bsSingle ? 4 : 0));
}

int TPanel::ClientHeight() const
{
    return std::max(0, Height() - (FBorderStyle == TBorderStyle::bsSingle ? 4 : 0));
}

TImage::TImage(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 105, 105);
    FPicture.OnChange = [this] { pictureChanged(); };
}

std::unique_ptr<vcl::ControlPeer> TImage::MakePeer(vcl::ControlPeer* parent)
{
    return KeepPeer(FImagePeer, vcl::makeImage(*this, *parent));
}

void TImage::PushState()
{
    TGraphicControl::PushState();
    FImagePeer->setPicture(FPicture);
}

void TImage::SetAutoSize(bool autoSize)
{
    FAutoSize = autoSize;
    pictureChanged();
}

void TImage::pictureChanged()
{
    if (FAutoSize && !FPicture.Empty())
        SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
    if (FPeer)
        FImagePeer->setPicture(FPicture);
}

TBevel::TBevel(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 50, 50);
}

std::unique_ptr<vcl::ControlPeer> TBevel::MakePeer(vcl::ControlPeer* parent)
{
    return KeepPeer(FBevelPeer, vcl::makeBevel(*this, *parent));
}

void TBevel::PushState()
{
    TGraphicControl::PushState();
    pushBevel();
}

void TBevel::SetShape(TBevelShape shape)
{
    FShape = shape;
    pushBevel();
}

void TBevel::SetStyle(TBevelCut style)
{
    FStyle = style;
    pushBevel();
}

void TBevel::pushBevel()
{
    if (FPeer)
        FBevelPeer->setBevel(FShape == TBevelShape::bsFrame, toPeer(FStyle));
}

#include "vcl/Buttons.h"

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 23, 22);
    FGlyph.OnChange = [this] {
        if (FPeer)
            FButtonPeer->setGlyph(FGlyph);
    };
}

std::unique_ptr<vcl::ControlPeer> TSpeedButton::MakePeer(vcl::ControlPeer* parent)
{
    return KeepPeer(FButtonPeer, vcl::makeSpeedButton(*this, *parent));
}

void TSpeedButton::PushState()
{
    TGraphicControl::PushState();
    FButtonPeer->setFlat(FFlat);
    FButtonPeer->setGlyph(FGlyph);
}

void TSpeedButton::SetFlat(bool flat)
{
    FFlat = flat;
    if (FPeer)
        FButtonPeer->setFlat(flat);
}

#include "vcl/Buttons.h"

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 23, 22);
    FGlyph.OnChange = [this] {
        if (auto* peer = dynamic_cast<vcl::SpeedButtonPeer*>(FPeer.get()))
            peer->setGlyph(FGlyph);
    };
}

std::unique_ptr<vcl::ControlPeer> TSpeedButton::MakePeer(vcl::ControlPeer* parent)
{
    return vcl::backend().createSpeedButton(*this, *parent);
}

void TSpeedButton::PushState()
{
    TGraphicControl::PushState();
    auto& peer = dynamic_cast<vcl::SpeedButtonPeer&>(*FPeer);
    peer.setFlat(FFlat);
    peer.setGlyph(FGlyph);
}

void TSpeedButton::SetFlat(bool flat)
{
    FFlat = flat;
    if (auto* peer = dynamic_cast<vcl::SpeedButtonPeer*>(FPeer.get()))
        peer->setFlat(flat);
}

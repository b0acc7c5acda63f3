#include "vcl/ComCtrls.h"

TStatusBar::TStatusBar(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 100, 21);
    SetAlign(TAlign::alBottom);
    FColor = clBtnFace;
}

std::unique_ptr<vcl::ControlPeer> TStatusBar::MakePeer(vcl::ControlPeer* parent)
{
    return vcl::backend().createStatusBar(*this, *parent);
}

void TStatusBar::PushState()
{
    TWinControl::PushState();
    dynamic_cast<vcl::StatusBarPeer&>(*FPeer).setSimpleText(FSimpleText);
}

void TStatusBar::SetSimpleText(const std::string& text)
{
    FSimpleText = text;
    if (auto* peer = dynamic_cast<vcl::StatusBarPeer*>(FPeer.get()))
        peer->setSimpleText(text);
}

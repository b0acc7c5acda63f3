/*
 * Keeps the status text in the control and passes it to the native bar, at once when FPeer exists,
 * otherwise when PushState runs.
 */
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
    return KeepPeer(FBarPeer, vcl::makeStatusBar(*this, *parent));
}

void TStatusBar::PushState()
{
    TWinControl::PushState();
    FBarPeer->setSimpleText(FSimpleText);
}

void TStatusBar::SetSimpleText(const std::string& text)
{
    FSimpleText = text;
    if (FPeer)
        FBarPeer->setSimpleText(text);
}

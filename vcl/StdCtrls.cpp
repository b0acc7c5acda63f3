#include "vcl/StdCtrls.h"

TLabel::TLabel(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 65, 13);
}

std::unique_ptr<vcl::ControlPeer> TLabel::MakePeer(vcl::ControlPeer* parent)
{
    return vcl::backend().createLabel(*this, *parent);
}

TCheckBox::TCheckBox(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

std::unique_ptr<vcl::ControlPeer> TCheckBox::MakePeer(vcl::ControlPeer* parent)
{
    return vcl::backend().createCheckBox(*this, *parent);
}

void TCheckBox::PushState()
{
    TWinControl::PushState();
    dynamic_cast<vcl::CheckBoxPeer&>(*FPeer).setChecked(FChecked);
}

void TCheckBox::SetChecked(bool checked)
{
    if (FChecked == checked)
        return;
    FChecked = checked;
    if (FPeer)
        dynamic_cast<vcl::CheckBoxPeer&>(*FPeer).setChecked(checked);
}

void TCheckBox::hostCheckToggled(bool checked)
{
    if (Destroying())
        return;
    FChecked = checked;
    Click();
}

TButton::TButton(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

std::unique_ptr<vcl::ControlPeer> TButton::MakePeer(vcl::ControlPeer* parent)
{
    return vcl::backend().createButton(*this, *parent);
}

TGroupBox::TGroupBox(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 185, 105);
}

std::unique_ptr<vcl::ControlPeer> TGroupBox::MakePeer(vcl::ControlPeer* parent)
{
    return vcl::backend().createGroupBox(*this, *parent);
}

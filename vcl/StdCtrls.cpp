#include "vcl/StdCtrls.h"

TLabel::TLabel(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 65, 13);
}

std::unique_ptr<vcl::ControlPeer> TLabel::MakePeer(vcl::ControlPeer* parent)
{
    return KeepPeer(FLabelPeer, vcl::makeLabel(*this, *parent));
}

void TLabel::SetFocusControl(TWinControl* control)
{
    if (TWinControl* old = FocusControl())
        old->FLabel = nullptr;
    FFocusControl = control;
    FLifeOfFocusControl = control ? control->Life() : std::weak_ptr<void>();
    if (control) {
        control->FLabel = this;
        control->FLabelLife = Life();
    }
    tieFocusControl();
}

void TLabel::PushState()
{
    TGraphicControl::PushState();
    tieFocusControl();
}

void TLabel::tieFocusControl()
{
    if (!FPeer)
        return;
    TWinControl* control = FocusControl();
    FLabelPeer->setFocusControl(control ? control->Peer() : nullptr);
}

void TLabel::SetAutoSize(bool autoSize)
{
    FAutoSize = autoSize;
    AdjustSize();
}

void TLabel::CaptionChanged()
{
    AdjustSize();
}

void TLabel::FontChanged()
{
    TGraphicControl::FontChanged();
    AdjustSize();
}

void TLabel::AdjustSize()
{
    if (!FAutoSize || Destroying())
        return;
    std::string shown = shownCaption(Caption());
    TCanvas canvas;
    canvas.Font()->Assign(*Font());
    // The canvas measures in screen pixels; the layout is in 96-dpi ones.
    double perPixel = 96.0 / vcl::backend().pixelsPerInch();
    // Two pixels of slack: some rasterisers (wine's among them) draw the last glyph a
    // pixel or two past its advance, and a label exactly as wide as its text loses it.
    int width = int(canvas.TextWidth(shown) * perPixel + 0.999) + 2;
    int height = int(canvas.TextHeight(shown) * perPixel + 0.999);
    SetBounds(Left(), Top(), shown.empty() ? Width() : width, height);
}

TCheckBox::TCheckBox(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

std::unique_ptr<vcl::ControlPeer> TCheckBox::MakePeer(vcl::ControlPeer* parent)
{
    return KeepPeer(FCheckPeer, vcl::makeCheckBox(*this, *parent));
}

void TCheckBox::PushState()
{
    TWinControl::PushState();
    FCheckPeer->setChecked(FChecked);
}

void TCheckBox::SetChecked(bool checked)
{
    if (FChecked == checked)
        return;
    FChecked = checked;
    if (FPeer)
        FCheckPeer->setChecked(checked);
}

void TCheckBox::hostCheckToggled(bool checked)
{
    if (Destroying())
        return;
    WhenNotBusy([this, checked] {
        FChecked = checked;
        Click();
    });
}

TButton::TButton(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::Click()
{
    TWinControl::Click();
}

std::unique_ptr<vcl::ControlPeer> TButton::MakePeer(vcl::ControlPeer* parent)
{
    return vcl::makeButton(*this, *parent);
}

TGroupBox::TGroupBox(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 185, 105);
    FAccessible.role = vcl::AccessibleRole::Grouping;  // Win32: a window of ours around the frame
}

std::unique_ptr<vcl::ControlPeer> TGroupBox::MakePeer(vcl::ControlPeer* parent)
{
    return vcl::makeGroupBox(*this, *parent);
}

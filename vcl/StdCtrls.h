#pragma once
// Standard controls: label, check box, push button, group box, list box, combo box base.
#include "vcl/Controls.h"

#include <string>
#include <vector>

// A label sizes itself to its one line of text (AutoSize, on by default as on the
// platform), so a face wider than the one the layout was drawn with is not cut off.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);
    // The control the label stands for: assistive technology reads the label's text as
    // its name. Both are the same form's; null unties it.
    TWinControl* FocusControl() const { return FLifeOfFocusControl.expired() ? nullptr : FFocusControl; }
    void SetFocusControl(TWinControl* control);

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;
    void PushState() override;
    void CaptionChanged() override;
    void FontChanged() override;

private:
    friend class TControl;
    // Tells the label's window which window it names, once both exist.
    void tieFocusControl();
    void AdjustSize();
    bool FAutoSize = true;
    TWinControl* FFocusControl = nullptr;
    std::weak_ptr<void> FLifeOfFocusControl;
    vcl::LabelPeer* FLabelPeer = nullptr;
};

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* AOwner);

    bool Checked() const { return FChecked; }
    void SetChecked(bool checked);  // from code: OnClick is not raised

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;
    void PushState() override;
    void hostCheckToggled(bool checked) override;

private:
    bool FChecked = false;
    vcl::CheckBoxPeer* FCheckPeer = nullptr;
};

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);

    // Enter in the button's window clicks the default button, from any control that does
    // not take Enter itself (a focused push button takes it: that one is clicked);
    // Escape clicks the cancel button. Hidden or disabled, it is not clicked.
    bool Default() const { return FDefault; }
    void SetDefault(bool isDefault) { FDefault = isDefault; }
    bool Cancel() const { return FCancel; }
    void SetCancel(bool isCancel) { FCancel = isCancel; }

    void Click() override;

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;

private:
    bool FDefault = false;
    bool FCancel = false;
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* AOwner);

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;
};

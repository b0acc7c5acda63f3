#pragma once
// The flat picture button: a glyph (and, when given, a caption), no focus, a click event.
#include "vcl/Controls.h"

class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* AOwner);

    TPicture* Glyph() { return &FGlyph; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool flat);

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;
    void PushState() override;

private:
    TPicture FGlyph;
    bool FFlat = false;
    vcl::SpeedButtonPeer* FButtonPeer = nullptr;
};

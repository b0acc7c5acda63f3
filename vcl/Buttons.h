#pragma once
// The flat picture button: a glyph (and, when given, a caption), a click event, and the
// focus when TabStop is set (Space and Enter press it then). Drawn by us on a surface of
// the back end; assistive technology sees a push button.
#include "vcl/Controls.h"
#include "vcl/PressTracker.h"

namespace vcl {

// Where a speed button paints its glyph and caption (surface pixels): side by side, the
// glyph first and `spacing` before the caption when both are there, the pair centred
// both ways and moved by `shift` while pressed.
struct GlyphLayout {
    TRect glyph;
    TRect caption;
};
GlyphLayout layoutGlyph(TSize client, TSize glyph, TSize caption, int spacing, int shift);

} // namespace vcl

class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* AOwner);

    TPicture* Glyph() { return &FGlyph; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool flat);

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;
    // The frame for the state (none when flat, unless under the mouse or held down), then
    // the glyph and the caption where layoutGlyph puts them, moved while held down.
    void hostPaint(vcl::CanvasPeer& surface, TSize size) override;
    void hostMouse(const vcl::MouseReport& report) override;
    bool hostKey(bool down, std::uint16_t key, unsigned shift) override;
    void hostFocusChanged(bool entered) override;

private:
    void take(vcl::PressTracker::Outcome outcome);
    TPicture FGlyph;
    bool FFlat = false;
    vcl::PressTracker FPress;
};

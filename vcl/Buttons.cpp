#include "vcl/Buttons.h"

vcl::GlyphLayout vcl::layoutGlyph(TSize client, TSize glyph, TSize caption, int spacing, int shift)
{
    int gap = glyph.cx > 0 && caption.cx > 0 ? spacing : 0;
    int x = (client.cx - (glyph.cx + gap + caption.cx)) / 2 + shift;
    GlyphLayout layout;
    int top = (client.cy - glyph.cy) / 2 + shift;
    layout.glyph = TRect{x, top, x + glyph.cx, top + glyph.cy};
    x += glyph.cx + gap;
    top = (client.cy - caption.cy) / 2 + shift;
    layout.caption = TRect{x, top, x + caption.cx, top + caption.cy};
    return layout;
}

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

/*
 * Lays out, paints and operates a button that has no native control behind it, only a plain
 * surface. Mouse, key and focus reports go to FPress, whose outcome passes through take, which
 * repaints and raises the click. Painting reads the pressed and hot state back from FPress, so the
 * look follows the same tracker as the clicks.
 */
#include "vcl/Buttons.h"

// With a client of 100x22, a glyph of 16x16, a caption of 40x13, spacing 4 and shift 0, the pair
// is 60 wide: the glyph starts at x 20, y 3 and the caption at x 40, y 4. The shift is added after
// the centring, so it moves both by its full amount.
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
    FGlyph.OnChange = [this] { Invalidate(); };
    FAccessible.role = vcl::AccessibleRole::PushButton;
}

std::unique_ptr<vcl::ControlPeer> TSpeedButton::MakePeer(vcl::ControlPeer* parent)
{
    return vcl::makeSurface(*this, *parent, vcl::SurfaceKind::Plain);
}

void TSpeedButton::SetFlat(bool flat)
{
    FFlat = flat;
    Invalidate();
}

void TSpeedButton::hostPaint(vcl::CanvasPeer& surface, TSize size)
{
    TCanvas canvas(&surface);
    TRect r{0, 0, size.cx, size.cy};
    bool pressed = FPress.pressed();
    if (pressed)
        canvas.DrawButtonFrame(r, vcl::ButtonFrame::Pressed);
    else if (!FFlat)
        canvas.DrawButtonFrame(r, vcl::ButtonFrame::Raised);
    else if (FPress.hot() && Enabled())
        canvas.DrawButtonFrame(r, vcl::ButtonFrame::Hot);

    canvas.Font()->Assign(*Font());
    if (!Enabled())
        canvas.Font()->SetColor(clGrayText);
    std::string shown = shownCaption(Caption());
    TSize caption = shown.empty() ? TSize{} : TSize{canvas.TextWidth(shown), canvas.TextHeight(shown)};
    // An empty glyph or caption gets size zero, which drops the gap in layoutGlyph and skips the
    // drawing below.
    TSize glyph = FGlyph.Empty() ? TSize{} : TSize{canvas.Scaled(FGlyph.Width()), canvas.Scaled(FGlyph.Height())};
    vcl::GlyphLayout at = vcl::layoutGlyph(size, glyph, caption, canvas.Scaled(4), pressed ? canvas.Scaled(1) : 0);
    // The glyph as it is, enabled or not.
    if (glyph.cx > 0)
        canvas.StretchDraw(at.glyph, FGlyph);
    if (caption.cx > 0)
        canvas.DrawText(Caption(), at.caption, tfSingleLine | tfVerticalCenter);
    // Inside the frame, as the platform's push button shows the focus.
    if (Focused()) {
        int inset = canvas.Scaled(3);
        canvas.DrawFocusRect(TRect{inset, inset, size.cx - inset, size.cy - inset});
    }
}

void TSpeedButton::hostMouse(const vcl::MouseReport& report)
{
    take(FPress.take(report));
}

// The tracker sees the key even while the button is disabled; the outcome is then dropped, but the
// key still counts as taken.
bool TSpeedButton::hostKey(bool down, std::uint16_t key, unsigned shift)
{
    bool taken = false;
    vcl::PressTracker::Outcome outcome = FPress.takeKey(down, key, shift, taken);
    if (taken && Enabled())
        take(outcome);
    return taken;
}

void TSpeedButton::hostFocusChanged(bool entered)
{
    // Losing the focus ends a press through the tracker, and its outcome is handled before the
    // base class hears of the change.
    if (!entered)
        take(FPress.focusLost());
    TGraphicControl::hostFocusChanged(entered);
}

void TSpeedButton::take(vcl::PressTracker::Outcome outcome)
{
    if (outcome.lookChanged) {
        // Seen before the handler runs, which may take a while (a sweep).
        Repaint();
    }
    if (outcome.clicked)
        hostClicked();
}

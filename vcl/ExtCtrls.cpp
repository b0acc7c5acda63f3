/*
 * Draws a panel, a picture and a bevel on surfaces of the back end. The bevel setters store a
 * value and ask for a repaint; hostPaint then wraps the surface it is given in a TCanvas and
 * paints from the stored fields. The image also turns mouse and key reports into clicks through
 * one PressTracker, and takes its picture's size while FAutoSize is on.
 */
#include "vcl/ExtCtrls.h"

#include <algorithm>

namespace {

vcl::BevelCut toPeer(TBevelCut cut)
{
    switch (cut) {
    case TBevelCut::bvNone: return vcl::BevelCut::None;
    case TBevelCut::bvLowered: return vcl::BevelCut::Lowered;
    case TBevelCut::bvRaised: return vcl::BevelCut::Raised;
    }
    return vcl::BevelCut::None;
}

TRect surfaceRect(TSize size)
{
    return TRect{0, 0, size.cx, size.cy};
}

} // namespace

TPanel::TPanel(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 185, 41);
    FColor = clBtnFace;
    FAccessible.role = vcl::AccessibleRole::Pane;
}

std::unique_ptr<vcl::ControlPeer> TPanel::MakePeer(vcl::ControlPeer* parent)
{
    // FSurface points to the same object as the peer returned here, so a test of FPeer covers both
    // pointers.
    return KeepPeer(FSurface, vcl::makeSurface(*this, *parent, vcl::SurfaceKind::Container));
}

void TPanel::PushState()
{
    TWinControl::PushState();
    FSurface->setClientEdge(FBorderStyle == TBorderStyle::bsSingle);
}

void TPanel::hostPaint(vcl::CanvasPeer& surface, TSize size)
{
    TCanvas canvas(&surface);
    TRect r = surfaceRect(size);
    // clDefault falls back to the button face, the colour the constructor sets.
    canvas.Brush()->SetColor(Color() == clDefault ? clBtnFace : Color());
    canvas.FillRect(r);
    canvas.DrawBevel(r, toPeer(FBevelOuter));
    canvas.DrawBevel(r, toPeer(FBevelInner));
    if (!Caption().empty()) {
        // No prefix: the caption shows progress with file paths, where "&" is a letter.
        canvas.Font()->Assign(*Font());
        canvas.DrawText(Caption(), r, tfCenter | tfVerticalCenter | tfSingleLine | tfNoPrefix);
    }
}

void TPanel::bevelsChanged()
{
    if (FPeer)
        FSurface->invalidate();
}

void TPanel::SetBevelInner(TBevelCut cut)
{
    FBevelInner = cut;
    bevelsChanged();
}

void TPanel::SetBevelOuter(TBevelCut cut)
{
    FBevelOuter = cut;
    bevelsChanged();
}

void TPanel::SetBorderStyle(TBorderStyle style)
{
    FBorderStyle = style;
    if (FPeer)
        FSurface->setClientEdge(style == TBorderStyle::bsSingle);
    // The border takes 4 pixels from the client width and height, so aligned children need new
    // bounds.
    AlignControls();
}

int TPanel::ClientWidth() const
{
    // Two pixels go on each side: a width of 185 leaves 181, and a width of 3 gives 0 rather than
    // -1.
    return std::max(0, Width() - (FBorderStyle == TBorderStyle::bsSingle ? 4 : 0));
}

int TPanel::ClientHeight() const
{
    return std::max(0, Height() - (FBorderStyle == TBorderStyle::bsSingle ? 4 : 0));
}

TImage::TImage(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 105, 105);
    FPicture.OnChange = [this] { pictureChanged(); };
    FAccessible.role = vcl::AccessibleRole::Graphic;
}

std::unique_ptr<vcl::ControlPeer> TImage::MakePeer(vcl::ControlPeer* parent)
{
    return vcl::makeSurface(*this, *parent, vcl::SurfaceKind::Plain);
}

void TImage::hostPaint(vcl::CanvasPeer& surface, TSize size)
{
    TCanvas canvas(&surface);
    canvas.StretchDraw(TRect{0, 0, canvas.Scaled(FPicture.Width()), canvas.Scaled(FPicture.Height())}, FPicture);
    if (Focused()) {
        int inset = canvas.Scaled(1);
        canvas.DrawFocusRect(TRect{inset, inset, size.cx - inset, size.cy - inset});
    }
}

void TImage::hostMouse(const vcl::MouseReport& report)
{
    if (FPress.take(report).clicked)
        hostClicked();
}

bool TImage::hostKey(bool down, std::uint16_t key, unsigned shift)
{
    bool taken = false;
    // `taken` is returned whether or not a click follows, so a disabled image still consumes a key
    // that the tracker took.
    if (FPress.takeKey(down, key, shift, taken).clicked && Enabled())
        hostClicked();
    return taken;
}

void TImage::hostFocusChanged(bool entered)
{
    // The tracker must hear of the loss, as the release of a key held down may then go to another
    // control.
    if (!entered)
        FPress.focusLost();
    TGraphicControl::hostFocusChanged(entered);
}

void TImage::SetAutoSize(bool autoSize)
{
    FAutoSize = autoSize;
    pictureChanged();
}

void TImage::pictureChanged()
{
    // An empty picture leaves the bounds alone instead of shrinking the image to nothing. If the
    // image is aligned, SetBounds lets the parent's layout have the last word.
    if (FAutoSize && !FPicture.Empty())
        SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
    Invalidate();
}

TBevel::TBevel(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 50, 50);
}

std::unique_ptr<vcl::ControlPeer> TBevel::MakePeer(vcl::ControlPeer* parent)
{
    return vcl::makeSurface(*this, *parent, vcl::SurfaceKind::Frame);
}

void TBevel::hostPaint(vcl::CanvasPeer& surface, TSize size)
{
    TCanvas canvas(&surface);
    TRect r = surfaceRect(size);
    canvas.DrawBevel(r, toPeer(FStyle));
    // The second cut is the opposite of the first: raised after a lowered one, lowered after a
    // raised one.
    if (FShape == TBevelShape::bsFrame)
        canvas.DrawBevel(r, FStyle == TBevelCut::bvRaised ? vcl::BevelCut::Lowered : vcl::BevelCut::Raised);
}

void TBevel::SetShape(TBevelShape shape)
{
    FShape = shape;
    Invalidate();
}

void TBevel::SetStyle(TBevelCut style)
{
    FStyle = style;
    Invalidate();
}

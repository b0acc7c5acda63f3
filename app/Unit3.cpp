/*
 * Builds the About window in its constructor: one panel fills the window and carries the icon,
 * three credit lines, the framed logo and a flat OK button. The button's click handler closes the
 * window.
 */
#include "app/Unit3.h"

#include "app/Artwork.h"
#include "app/Credits.h"

TFAbout* FAbout = nullptr;

namespace {

// Lines share the left edge and width, so callers give only the top; tops 15 pixels apart leave 2
// free below each 13-pixel line.
TLabel* creditLine(TFAbout* form, TWinControl* parent, int top, const char* text)
{
    auto* label = new TLabel(form);
    label->SetParent(parent);
    label->SetBounds(44, top, 140, 13);
    label->SetCaption(text);
    return label;
}

} // namespace

TFAbout::TFAbout(TComponent* AOwner)
    : TForm(AOwner)
{
    SetCaption("Brushwick");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(193, 131);

    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetAlign(TAlign::alClient);
    Panel1->SetBevelOuter(TBevelCut::bvNone);
    Panel1->SetBorderStyle(TBorderStyle::bsSingle);

    Image1 = new TImage(this);
    Image1->SetParent(Panel1);
    Image1->SetBounds(5, 11, 32, 32);
    Image1->SetAutoSize(true);
    app::loadArtwork(*Image1->Picture(), "icon");

    Label9 = creditLine(this, Panel1, 5, app::credits::Maker);
    Label10 = creditLine(this, Panel1, 20, app::credits::YearsAndAuthor);
    Label11 = creditLine(this, Panel1, 35, app::credits::Rights);

    Bevel1 = new TBevel(this);
    Bevel1->SetParent(Panel1);
    Bevel1->SetBounds(5, 57, 122, 66);
    Bevel1->SetShape(TBevelShape::bsFrame);

    Image2 = new TImage(this);
    Image2->SetParent(Panel1);
    // One pixel inside Bevel1 on each side: the frame spans 5 to 127 across and 57 to 123 down,
    // the picture 6 to 126 and 58 to 122.
    Image2->SetBounds(6, 58, 120, 64);
    app::loadArtwork(*Image2->Picture(), "logo");

    SpeedButton1 = new TSpeedButton(this);
    SpeedButton1->SetParent(Panel1);
    SpeedButton1->SetBounds(132, 57, 52, 66);
    SpeedButton1->SetFlat(true);
    SpeedButton1->SetCaption("OK");
    SpeedButton1->OnClick = [this](TObject* sender) { SpeedButton1Click(sender); };
}

void TFAbout::SpeedButton1Click(TObject*)
{
    Close();
}

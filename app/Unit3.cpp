#include "app/Unit3.h"

#include "app/Artwork.h"
#include "app/Credits.h"

TFAbout* FAbout = nullptr;

using vcl::framedPanel;
using vcl::put;
using vcl::text;

TFAbout::TFAbout(TComponent* AOwner)
    : TForm(AOwner)
{
    SetCaption("Brushwick");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(193, 131);

    Panel1 = framedPanel(this, this, 0, 0, 193, 131);
    Panel1->SetAlign(TAlign::alClient);

    Image1 = put<TImage>(this, Panel1, 5, 11, 32, 32);
    Image1->SetAutoSize(true);
    app::loadArtwork(*Image1->Picture(), "icon");

    Label9 = text(this, Panel1, 44, 5, 140, app::credits::Maker);
    Label10 = text(this, Panel1, 44, 20, 140, app::credits::YearsAndAuthor);
    Label11 = text(this, Panel1, 44, 35, 140, app::credits::Rights);

    Bevel1 = put<TBevel>(this, Panel1, 5, 57, 122, 66);
    Bevel1->SetShape(TBevelShape::bsFrame);

    Image2 = put<TImage>(this, Panel1, 6, 58, 120, 64);
    app::loadArtwork(*Image2->Picture(), "logo");

    SpeedButton1 = put<TSpeedButton>(this, Panel1, 132, 57, 52, 66);
    SpeedButton1->SetFlat(true);
    SpeedButton1->SetCaption("OK");
    SpeedButton1->OnClick = [this](TObject* sender) { SpeedButton1Click(sender); };
}

void TFAbout::SpeedButton1Click(TObject*)
{
    Close();
}

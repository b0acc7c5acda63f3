#include "app/Unit4.h"

#include "app/Artwork.h"

TFWait* FWait = nullptr;

using vcl::framedPanel;
using vcl::put;

TFWait::TFWait(TComponent* AOwner)
    : TForm(AOwner)
{
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetBorderIcons(0);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(248, 58);

    Panel1 = put<TPanel>(this, this, 0, 0, 248, 58);
    Panel2 = framedPanel(this, Panel1, 2, 2, 244, 54);
    Image1 = put<TImage>(this, Panel2, 0, 0, 240, 50);
    app::loadArtwork(*Image1->Picture(), "wait");
}

/*
 * Builds a borderless window of nested panels around one picture; nothing in it closes it, so the
 * code that shows it must.
 */
#include "app/Unit4.h"

#include "app/Artwork.h"

TFWait* FWait = nullptr;

TFWait::TFWait(TComponent* AOwner)
    : TForm(AOwner)
{
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetBorderIcons(0);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(248, 58);

    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetBounds(0, 0, 248, 58);

    Panel2 = new TPanel(this);
    Panel2->SetParent(Panel1);
    // Two pixels in from Panel1 on each side: 248 - 4 = 244, 58 - 4 = 54.
    Panel2->SetBounds(2, 2, 244, 54);
    Panel2->SetBevelOuter(TBevelCut::bvNone);
    Panel2->SetBorderStyle(TBorderStyle::bsSingle);

    Image1 = new TImage(this);
    Image1->SetParent(Panel2);
    Image1->SetBounds(0, 0, 240, 50);
    app::loadArtwork(*Image1->Picture(), "wait");
}

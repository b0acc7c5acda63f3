#pragma once
// Unit3, the program's historic name for the About window: the program's icon, the credits
// and the maker's logo.
#include "vcl/Vcl.h"

class TFAbout : public TForm {
public:
    explicit TFAbout(TComponent* AOwner);

    TPanel* Panel1;
    TImage* Image1;
    TLabel* Label9;
    TLabel* Label10;
    TLabel* Label11;
    TBevel* Bevel1;
    TImage* Image2;
    TSpeedButton* SpeedButton1;

    void SpeedButton1Click(TObject* Sender);
};

extern TFAbout* FAbout;

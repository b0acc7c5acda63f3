#pragma once
// Unit4, the program's historic name for the wait window: stands on the screen while a
// sweep runs.
#include "vcl/Vcl.h"

class TFWait : public TForm {
public:
    explicit TFWait(TComponent* AOwner);

    TPanel* Panel1;
    TPanel* Panel2;
    TImage* Image1;
};

extern TFWait* FWait;

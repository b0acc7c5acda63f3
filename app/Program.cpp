#include "app/Program.h"

#include "app/Artwork.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "app/Unit4.h"

namespace app {

void createWindows()
{
    Application->Initialize();
    Application->SetTitle("Brushwick");
    TIcon icon;
    loadProgramIcon(icon);
    Application->SetIcon(icon);
    Application->CreateForm(Brushwick);
    Application->CreateForm(List);
    Application->CreateForm(FAbout);
    Application->CreateForm(FWait);
    // The wait window stands with the main window while a sweep runs.
    FWait->SetPopupParent(Brushwick);
}

} // namespace app

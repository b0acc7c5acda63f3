#include "app/Unit1.h"

#include "app/Artwork.h"
#include "app/Credits.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "app/Unit4.h"
#include "engine/Sweep.h"
#include "platform/DriveServices.h"
#include "platform/Elevation.h"

engine::RunTotals Totals;
TBrushwick* Brushwick = nullptr;

namespace {

using vcl::bevelledPanel;
using vcl::framedPanel;
using vcl::put;
using vcl::text;

// Word for word as the program has always shown it, spelling included: not to be corrected.
const char* const ConfirmText = "All files maching choosen types will be deleted from your drive.\rAre you agree ?";

// With administrator rights nothing on the drive is kept from the sweep: the system's own
// files and every user's go too. Asked after the confirmation, No by default.
std::string elevatedWarningText(const std::string& driveName, const std::string& root)
{
    return "Brushwick is running with administrator rights.\r"
           "Matching files of the system and of every user on the drive \""
           + driveName + "\" (root " + root
           + ") will be removed.\r"
             "Do you really want to go on?";
}

// Where each box of the category table sits in GroupBox1: three columns.
struct BoxPlace {
    int left, top, width;
};
constexpr BoxPlace BoxPlaces[engine::CategoryCount] = {
    {15, 17, 45},  {15, 38, 45},  {15, 59, 45},  {15, 80, 45},  {15, 102, 45}, {15, 123, 45},
    {98, 17, 45},  {98, 38, 45},  {98, 59, 45},  {98, 80, 45},  {98, 102, 42}, {98, 123, 149},
    {181, 17, 53}, {181, 38, 68}, {181, 59, 53}, {181, 80, 66},
};

} // namespace

TBrushwick::TBrushwick(TComponent* AOwner)
    : TForm(AOwner)
{
    SetCaption("Brushwick 2.54");
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetBorderIcons(vcl::biSystemMenu | vcl::biMinimize);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(547, 258);

    Panel3 = framedPanel(this, this, 0, 0, 547, 258);
    Panel3->SetAlign(TAlign::alClient);
    Label2 = text(this, Panel3, 276, 5, 201, app::credits::MainLine);

    Panel4 = framedPanel(this, Panel3, 5, 5, 264, 44);
    Image1 = put<TImage>(this, Panel4, 0, 0, 260, 40);
    app::loadArtwork(*Image1->Picture(), "banner");
    Image1->OnClick = [this](TObject* sender) { Image1Click(sender); };

    Panel5 = bevelledPanel(this, Panel3, 5, 54, 264, 37);
    Label1 = text(this, Panel5, 6, 12, 68, "Choose drive :");
    DriveCombo1 = put<TDriveCombo>(this, Panel5, 77, 6, 182, 24);
    DriveCombo1->SetOffset(4);
    DriveCombo1->SetImageSize(isSmall);

    Panel1 = bevelledPanel(this, Panel3, 5, 96, 264, 130);
    SpeedButton1 = put<TSpeedButton>(this, Panel1, 10, 10, 50, 50);
    SpeedButton1->SetFlat(true);
    app::loadArtwork(*SpeedButton1->Glyph(), "drive");
    SpeedButton1->OnClick = [this](TObject* sender) { SpeedButton1Click(sender); };
    Label4 = text(this, Panel1, 75, 21, 106, "Launch The Brushwick", true);
    Label6 = text(this, Panel1, 75, 36, 119, "Cleans the selected drive");
    SpeedButton2 = put<TSpeedButton>(this, Panel1, 10, 70, 50, 50);
    SpeedButton2->SetFlat(true);
    app::loadArtwork(*SpeedButton2->Glyph(), "report");
    SpeedButton2->OnClick = [this](TObject* sender) { SpeedButton2Click(sender); };
    Label7 = text(this, Panel1, 75, 81, 119, "View Report Window", true);
    Label8 = text(this, Panel1, 75, 96, 146, "Shows a list of last deleted files");

    // A plain panel with the platform's defaults (raised outer bevel, centred caption).
    StatusBar1 = put<TPanel>(this, Panel3, 5, 231, 533, 18);
    FSweepProgress = std::make_unique<app::SweepProgress>(*StatusBar1);

    GroupBox1 = put<TGroupBox>(this, Panel3, 274, 49, 264, 177);
    GroupBox1->SetCaption(" Cleaning Options ");
    TCheckBox** boxes[engine::CategoryCount] = {
        &CheckBox1, &CheckBox2,  &CheckBox3,  &CheckBox4,  &CheckBox5,  &CheckBox6,  &CheckBox7,  &CheckBox8,
        &CheckBox9, &CheckBox10, &CheckBox11, &CheckBox12, &CheckBox13, &CheckBox14, &CheckBox15, &CheckBox16,
    };
    for (int i = 0; i < engine::CategoryCount; ++i) {
        const BoxPlace& place = BoxPlaces[i];
        TCheckBox* box = put<TCheckBox>(this, GroupBox1, place.left, place.top, place.width, 17);
        box->SetCaption(std::string(engine::Categories[std::size_t(i)].caption));
        *boxes[i] = box;
    }
    Button3 = put<TButton>(this, GroupBox1, 15, 146, 40, 20);
    Button3->SetCaption("&All");
    Button3->OnClick = [this](TObject* sender) { Button3Click(sender); };
    Button4 = put<TButton>(this, GroupBox1, 70, 146, 40, 20);
    Button4->SetCaption("&None");
    Button4->OnClick = [this](TObject* sender) { Button4Click(sender); };

    // Keyboard order: the first column, the two buttons, the middle column from the
    // bottom up, then the third column.
    TWinControl* groupOrder[] = {CheckBox1, CheckBox2, CheckBox3,  CheckBox4,  CheckBox5,  CheckBox6,
                                 Button3,   Button4,   CheckBox12, CheckBox11, CheckBox10, CheckBox9,
                                 CheckBox8, CheckBox7, CheckBox13, CheckBox14, CheckBox15, CheckBox16};
    for (int i = 0; i < int(std::size(groupOrder)); ++i)
        groupOrder[i]->SetTabOrder(i);
    TWinControl* panelOrder[] = {Panel4, Panel1, Panel5, StatusBar1, GroupBox1};
    for (int i = 0; i < int(std::size(panelOrder)); ++i)
        panelOrder[i]->SetTabOrder(i);
    // The banner and the two buttons are Tab stops in their panels; the window still opens
    // with the drive picker focused, as it always did.
    for (TGraphicControl* stop : {static_cast<TGraphicControl*>(Image1), static_cast<TGraphicControl*>(SpeedButton1),
                                  static_cast<TGraphicControl*>(SpeedButton2)})
        stop->SetTabStop(true);
    SetActiveControl(DriveCombo1);

    // What a screen reader says of the controls whose picture or place tells it.
    Image1->SetAccessibleRole(vcl::AccessibleRole::PushButton);
    Image1->SetAccessibleName("About Brushwick");
    SpeedButton1->SetAccessibleName(Label4->Caption());
    SpeedButton1->SetAccessibleDescription(Label6->Caption());
    SpeedButton2->SetAccessibleName(Label7->Caption());
    SpeedButton2->SetAccessibleDescription(Label8->Caption());
    Label1->SetFocusControl(DriveCombo1);
    StatusBar1->SetAccessibleRole(vcl::AccessibleRole::StatusBar);

    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
}

prefs::CategoryBoxes TBrushwick::Boxes() const
{
    return {CheckBox1, CheckBox2,  CheckBox3,  CheckBox4,  CheckBox5,  CheckBox6,  CheckBox7,  CheckBox8,
            CheckBox9, CheckBox10, CheckBox11, CheckBox12, CheckBox13, CheckBox14, CheckBox15, CheckBox16};
}

void TBrushwick::FormCreate(TObject*)
{
    // An error in loading skips the drive preselection; the picker then keeps the first
    // drive it finds.
    prefs::readprefs(Boxes());
    DriveCombo1->SelectDrive('c');
}

void TBrushwick::hostCloseRequested()
{
    // Tells a close by the user (title bar, system menu) from the system's query before
    // the session ends, which comes straight to the close query. Held, like every
    // request, while a sweep runs.
    if (Destroying())
        return;
    WhenNotBusy([this] {
        FClosingByUser = true;
        try {
            Close();
        } catch (...) {
            FClosingByUser = false;
            throw;
        }
        FClosingByUser = false;
    });
}

void TBrushwick::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = true;
    try {
        prefs::writeprefs(Boxes());
        FSaveFailed = false;
    } catch (...) {
        // A registry that keeps refusing must not keep the user in: the first failure
        // keeps the window open, the next close goes ahead. The end of the session
        // never waits on it.
        if (!FClosingByUser)
            return;
        if (!FSaveFailed) {
            FSaveFailed = true;
            throw;
        }
        Application->HandleException();
    }
}

void TBrushwick::Button3Click(TObject*)
{
    for (TCheckBox* box : Boxes())
        box->SetChecked(true);
}

void TBrushwick::Button4Click(TObject*)
{
    for (TCheckBox* box : Boxes())
        box->SetChecked(false);
}

void TBrushwick::Image1Click(TObject*)
{
    FAbout->ShowModal();
}

void TBrushwick::SpeedButton2Click(TObject*)
{
    List->ShowModal();
}

void TBrushwick::SpeedButton1Click(TObject*)
{
    if (WarningYesNo("Warning", ConfirmText) != mrYes)
        return;
    // The drive as the picker listed it: the one the second warning names and the sweep
    // goes to, and only if its root still leads there (a letter that names another file
    // system by now gives the summary of zero, as no drive does).
    const platform::ListedDrive drive = DriveCombo1->SelectedDrive();
    if (platform::runsElevated()
        && WarningYesNo("Warning", elevatedWarningText(shownDriveName(), drive.root), mrNo) != mrYes)
        return;
    // Alive but deaf: the windows repaint and the system sees the program answer, but
    // what the user or the system asks meanwhile waits until the run is over, wait
    // window closed (so the section is opened first and ends last).
    TBusySection busy;
    Screen->SetCursor(crHourGlass);
    FWait->Show();
    FWait->Update();
    // Whatever ends the run, the wait window does not stay up.
    struct EndOfRun {
        TBrushwick& form;
        ~EndOfRun()
        {
            form.FSweepProgress->end();
            FWait->Close();
            Screen->SetCursor(crDefault);
        }
    } endOfRun{*this};
    List->EmptyList();
    Totals.reset();
    FSweepProgress->start();
    engine::Sweep(*this, *FSweepProgress, Totals).scanDrive(drive);
}

std::string TBrushwick::shownDriveName() const
{
    // The text of the selected drive's entry, as the picker shows it.
    const auto& letters = DriveCombo1->DriveLetters();
    for (std::size_t i = 0; i < letters.size(); ++i)
        if (letters[i][0] == DriveCombo1->Drive() && int(i) < DriveCombo1->Items()->Count())
            return DriveCombo1->Items()->Strings(int(i));
    return std::string();
}

bool TBrushwick::isSelected(int position) const
{
    return position >= 1 && position <= engine::CategoryCount && Boxes()[std::size_t(position - 1)]->Checked();
}

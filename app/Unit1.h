#pragma once
// The main window: the drive picker, the sixteen category boxes, the launch and report
// buttons, the banner that opens the About window, and the status panel of a sweep.
#include "app/ProgressPace.h"
#include "controls/Win32Cmb.h"
#include "engine/Categories.h"
#include "engine/RunTotals.h"
#include "engine/SweepOutputs.h"
#include "prefs/Prefs.h"
#include "vcl/Vcl.h"

#include <string>

// The totals of the last run: zeroed by the launch, kept until the next one.
extern engine::RunTotals Totals;

class TBrushwick : public TForm, public engine::CategorySelection, public engine::SweepOutputs {
public:
    explicit TBrushwick(TComponent* AOwner);

    TPanel* Panel3;
    TLabel* Label2;
    TPanel* Panel4;
    TImage* Image1;
    TPanel* Panel5;
    TLabel* Label1;
    TDriveCombo* DriveCombo1;
    TPanel* Panel1;
    TSpeedButton* SpeedButton1;
    TLabel* Label4;
    TLabel* Label6;
    TSpeedButton* SpeedButton2;
    TLabel* Label7;
    TLabel* Label8;
    TPanel* StatusBar1;
    TGroupBox* GroupBox1;
    TCheckBox* CheckBox1;
    TCheckBox* CheckBox2;
    TCheckBox* CheckBox3;
    TCheckBox* CheckBox4;
    TCheckBox* CheckBox5;
    TCheckBox* CheckBox6;
    TCheckBox* CheckBox7;
    TCheckBox* CheckBox8;
    TCheckBox* CheckBox9;
    TCheckBox* CheckBox10;
    TCheckBox* CheckBox11;
    TCheckBox* CheckBox12;
    TCheckBox* CheckBox13;
    TCheckBox* CheckBox14;
    TCheckBox* CheckBox15;
    TCheckBox* CheckBox16;
    TButton* Button3;
    TButton* Button4;

    void FormCreate(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Image1Click(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);

    // The sixteen boxes in table order, CheckBox1 first.
    prefs::CategoryBoxes Boxes() const;

    // engine::CategorySelection: the boxes, read at each test.
    bool isSelected(int position) const override;
    // engine::SweepOutputs: the report window's list and status, and this status panel.
    void addReportLine(const std::string& line) override;
    void setReportStatus(const std::string& text) override;
    void showProgress(const std::string& text) override;

protected:
    void hostCloseRequested() override;

private:
    void endProgress();
    void applyProgress();
    void keepAlive();

    app::ProgressPace FProgressPace;
    // The status line's changes as a screen reader is told of them.
    app::ProgressPace FAnnouncePace{std::chrono::seconds(1)};
    // The last removal's text, given to the panel only when it can be seen (see
    // showProgress); FProgressApplied while the panel holds it.
    std::string FProgressText;
    bool FProgressApplied = true;
    bool FClosingByUser = false;
    bool FSaveFailed = false;
};

extern TBrushwick* Brushwick;

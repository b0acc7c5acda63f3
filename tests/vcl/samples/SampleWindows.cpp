/*
 * Builds a fixed set of forms from hard-coded captions, positions and data, and returns them by
 * name without showing them. Each builder creates a form with no owner, hangs panels and controls
 * on it through the layout helpers, and fills its images with the painted sample pictures. The
 * full report starts from the plain report's form and adds to its list. Coordinates are relative
 * to the parent control, so moving a panel moves what is on it.
 */
#include "SampleWindows.h"

#include "SamplePictures.h"

namespace {

using vcl::bevelledPanel;
using vcl::framedPanel;
using vcl::place;
using vcl::put;
using vcl::text;

// An owner-drawn combo box that paints a coloured square before each item's text.
class SwatchCombo : public TCustomComboBox {
public:
    explicit SwatchCombo(TComponent* owner)
        : TCustomComboBox(owner)
    {
        // The style hands the painting of items to DrawItem; fixed means that all rows share the
        // height set next.
        SetStyle(TComboBoxStyle::csOwnerDrawFixed);
        SetItemHeight(18);
    }

protected:
    // The item's object slot holds a colour, not a pointer. In an 18 pixel row the swatch is 14 by
    // 14 (left + 4 to left + 18, top + 2 to top + 16), and the text starts 8 pixels after it. The
    // draw state is ignored, so a selected row gets no treatment of its own here.
    void DrawItem(int index, const TRect& rect, TOwnerDrawState) override
    {
        Canvas()->FillRect(rect);
        // The brush is shared by all drawing on this canvas: without putting its colour back, the
        // next FillRect of a row's background would use this item's swatch colour.
        TColor keep = Canvas()->Brush()->Color();
        Canvas()->Brush()->SetColor(TColor(Items()->Objects(index)));
        Canvas()->FillRect(TRect{rect.Left + 4, rect.Top + 2, rect.Left + 18, rect.Bottom - 2});
        Canvas()->Brush()->SetColor(keep);
        TRect text = rect;
        text.Left += 26;
        Canvas()->DrawText(Items()->Strings(index), text, tfSingleLine | tfVerticalCenter | tfNoPrefix);
    }
};

TForm* mainSample()
{
    auto* form = new TForm(nullptr);
    form->SetCaption("Brushwick 2.54");
    form->SetBorderStyle(TFormBorderStyle::bsSingle);
    form->SetBorderIcons(vcl::biSystemMenu | vcl::biMinimize);
    form->SetClientSize(547, 258);
    form->SetPosition(TPosition::poScreenCenter);

    auto* panel3 = framedPanel(form, form, 0, 0, 547, 258);
    panel3->SetAlign(TAlign::alClient);
    text(form, panel3, 276, 5, 201, "Sample credits line, 2026");
    auto* panel4 = framedPanel(form, panel3, 5, 5, 264, 44);
    auto* banner = put<TImage>(form, panel4, 0, 0, 260, 40);
    paintBanner(*banner->Picture(), 260, 40);

    auto* panel5 = bevelledPanel(form, panel3, 5, 54, 264, 37);
    text(form, panel5, 6, 12, 68, "Choose drive :");
    auto* combo = put<SwatchCombo>(form, panel5, 77, 6, 182, 24);
    // The colour travels as an integer in the object slot; DrawItem casts it back to TColor.
    combo->Items()->AddObject("Filesystem root (/)", int(RGBColor(60, 120, 200)));
    combo->Items()->AddObject("home (/home)", int(RGBColor(200, 120, 60)));
    combo->SetItemIndex(0);

    auto* panel1 = bevelledPanel(form, panel3, 5, 96, 264, 130);
    auto* launch = put<TSpeedButton>(form, panel1, 10, 10, 50, 50);
    paintDrive(*launch->Glyph(), 40);
    launch->SetFlat(true);
    text(form, panel1, 75, 21, 106, "Launch The Brushwick", true);
    text(form, panel1, 75, 36, 119, "Cleans the selected drive");
    auto* report = put<TSpeedButton>(form, panel1, 10, 70, 50, 50);
    paintDrive(*report->Glyph(), 32);
    report->SetFlat(true);
    text(form, panel1, 75, 81, 119, "View Report Window", true);
    text(form, panel1, 75, 96, 146, "Shows a list of last deleted files");

    auto* status = put<TPanel>(form, panel3, 5, 231, 533, 18);
    status->SetCaption("C:\\Temp\\setup.tmp deleted");

    auto* group = put<TGroupBox>(form, panel3, 274, 49, 264, 177);
    group->SetCaption(" Cleaning Options ");
    static const int tops[] = {17, 38, 59, 80, 102, 123};
    // Sixteen boxes fill three columns of 6, 6 and 4. For example, i = 13 gives column 2, row 1,
    // so left 181 and top 38. Box 11 ends the middle column at row 5 and is 149 wide, from 98 to
    // 247; it can run across the third column's place because that column stops at row 3.
    for (int i = 0; i < 16; ++i) {
        int column = i < 6 ? 0 : i < 12 ? 1 : 2;
        int row = i < 6 ? i : i < 12 ? i - 6 : i - 12;
        int left = column == 0 ? 15 : column == 1 ? 98 : 181;
        auto* box = put<TCheckBox>(form, group, left, tops[row], i == 11 ? 149 : 60, 17);
        box->SetCaption("Row " + std::to_string(i + 1));
        // Checks boxes 0, 3, 6, 9, 12 and 15, so both states show in each column.
        box->SetChecked(i % 3 == 0);
    }
    put<TButton>(form, group, 15, 146, 40, 20)->SetCaption("&All");
    put<TButton>(form, group, 70, 146, 40, 20)->SetCaption("&None");
    return form;
}

TForm* reportSample()
{
    auto* form = new TForm(nullptr);
    form->SetCaption("List of deleted files");
    form->SetBorderStyle(TFormBorderStyle::bsSizeable);
    form->SetBorderIcons(vcl::biSystemMenu | vcl::biMaximize);
    form->SetBounds(0, 0, 648, 277);
    form->SetPosition(TPosition::poScreenCenter);
    auto* bar = place<TStatusBar>(form, form);
    bar->SetSimpleText("3 files deleted, 123456 bytes");
    auto* list = place<TListBox>(form, form);
    list->SetAlign(TAlign::alClient);
    // Set before the lines are added, so their order on screen is the list's own and not that of
    // the array.
    list->SetSorted(true);
    list->Font()->SetName("Courier New");
    list->Font()->SetHeight(-11);
    list->Font()->SetColor(clBlack);
    list->SetItemHeight(14);
    char line[160];
    const char* paths[] = {"C:\\B\\y.tmp", "C:\\a\\x.tmp", "C:\\_old\\notes.bak", "C:\\Work\\readme.txt"};
    const int sizes[] = {2048, 100000, 17, 21391};
    for (int i = 0; i < 4; ++i) {
        // The path is padded to 70 characters and the size right-aligned in 12, which makes 82
        // characters per line. The sizes line up only because the font is a fixed-width one.
        std::snprintf(line, sizeof line, "%-70s%12d", paths[i], sizes[i]);
        list->Items()->Add(line);
    }
    return form;
}

// The report with more lines than fit, some wider than the window, one of them selected
// and the list focused: the rows' colours, the focus rectangle and both scroll bars.
TForm* fullReportSample()
{
    TForm* form = reportSample();
    TListBox* list = nullptr;
    // Finds the list by its type among the form's direct children, so it must stay the only
    // TListBox placed straight on the form; with several, the last would win.
    for (int i = 0; i < form->ControlCount(); ++i)
        if (auto* l = dynamic_cast<TListBox*>(form->Controls(i)))
            list = l;
    char line[200];
    for (int i = 0; i < 60; ++i) {
        // Every seventh line from i = 3 pads the path to 100 instead of 70, giving 112 characters
        // against 82. The temporary string lives until snprintf returns, so its c_str() is valid
        // for the call.
        std::snprintf(line, sizeof line, "%-*s%12d", i % 7 == 3 ? 100 : 70,
                      ("C:\\Data\\set" + std::to_string(i) + "\\part.tmp").c_str(), i * 1237);
        list->Items()->Add(line);
    }
    // The last line is the widest, as the list measures it.
    std::snprintf(line, sizeof line, "%-110s%12d", "C:\\Work\\zz\\last.tmp", 1);
    list->Items()->Add(line);
    // Both indexes count rows in sorted order, so they are set after the last Add; a line sorted
    // in above them would otherwise change which rows they mean. Row 5 is then the fourth row in
    // view.
    list->SetTopIndex(2);
    list->SetItemIndex(5);
    // Focus waits for OnShow because the form is still hidden while it is being built.
    form->OnShow = [list](TObject*) { list->SetFocus(); };
    return form;
}

// A window with no border or caption: the outer panel fills the client area and the framed one
// sits 2 pixels inside it (2 + 244 + 2 = 248).
TForm* waitSample()
{
    auto* form = new TForm(nullptr);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBorderIcons(0);
    form->SetClientSize(248, 58);
    form->SetPosition(TPosition::poScreenCenter);
    auto* panel1 = put<TPanel>(form, form, 0, 0, 248, 58);
    auto* panel2 = framedPanel(form, panel1, 2, 2, 244, 54);
    auto* image = put<TImage>(form, panel2, 0, 0, 240, 50);
    paintBanner(*image->Picture(), 240, 50);
    return form;
}

TForm* aboutSample()
{
    auto* form = new TForm(nullptr);
    form->SetCaption("Brushwick");
    form->SetBorderStyle(TFormBorderStyle::bsDialog);
    form->SetClientSize(193, 131);
    form->SetPosition(TPosition::poScreenCenter);
    auto* panel = framedPanel(form, form, 0, 0, 193, 131);
    panel->SetAlign(TAlign::alClient);
    auto* icon = put<TImage>(form, panel, 5, 11, 32, 32);
    icon->SetAutoSize(true);
    paintDrive(*icon->Picture(), 32);
    text(form, panel, 44, 5, 140, "Sample maker");
    text(form, panel, 44, 20, 140, "2026, a sample author");
    text(form, panel, 44, 35, 140, "No rights reserved");
    // The frame is one pixel larger than the logo on each side: 122 by 66 at (5, 57) around 120 by
    // 64 at (6, 58).
    auto* bevel = put<TBevel>(form, panel, 5, 57, 122, 66);
    bevel->SetShape(TBevelShape::bsFrame);
    auto* logo = put<TImage>(form, panel, 6, 58, 120, 64);
    paintBanner(*logo->Picture(), 120, 64);
    auto* ok = put<TSpeedButton>(form, panel, 132, 57, 52, 66);
    ok->SetCaption("OK");
    ok->OnClick = [form](TObject*) { form->Close(); };
    return form;
}

} // namespace

// The names are what the command line is matched against, so renaming one changes its --grab and
// --show argument. The forms have no owner and the structs hold plain pointers, so destroying the
// vector does not destroy the forms.
std::vector<SampleWindow> buildSampleWindows()
{
    return {{"main", mainSample()},
            {"report", reportSample()},
            {"report-full", fullReportSample()},
            {"wait", waitSample()},
            {"about", aboutSample()}};
}

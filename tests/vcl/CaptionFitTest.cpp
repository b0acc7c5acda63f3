// The windows' captions fit the places their tables give them, in the face that stands in
// for "MS Sans Serif" at height -11 on this system, measured by the native widget itself.
#include "NativeLook.h"
#include "VclFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

enum class Kind { Label, CheckBox, Button, GroupBox };

struct Caption {
    const char* text;
    Kind kind;
    bool bold;
    int width; // the table's width, 96-dpi pixels
};

const Caption captions[] = {
    {"Choose drive :", Kind::Label, false, 68},
    // Wider than the table's 106 in "MS Sans Serif" itself (130): the label sizes itself,
    // and what it must fit is the room to Panel1's inner edge (264 less two bevels, from 75).
    {"Launch The Brushwick", Kind::Label, true, 185},
    {"Cleans the selected drive", Kind::Label, false, 119},
    {"View Report Window", Kind::Label, true, 119},
    {"Shows a list of last deleted files", Kind::Label, false, 146},
    {"Sample credits line, 2026", Kind::Label, false, 201},
    // The About window's credits, from 44 to the panel's border of a 193-wide client.
    {"Sample maker", Kind::Label, false, 147},
    {"2026, a sample author", Kind::Label, false, 147},
    {"No rights reserved", Kind::Label, false, 147},
    {"*.bak", Kind::CheckBox, false, 45},
    {"*.bkp", Kind::CheckBox, false, 45},
    {"*.bk~", Kind::CheckBox, false, 45},
    {"*.old", Kind::CheckBox, false, 45},
    {"*.tmp", Kind::CheckBox, false, 45},
    {"*.$$$", Kind::CheckBox, false, 45},
    {"*.txt", Kind::CheckBox, false, 45},
    {"*.nfo", Kind::CheckBox, false, 45},
    {"*.diz", Kind::CheckBox, false, 45},
    {"*.me", Kind::CheckBox, false, 45},
    {"*.moi", Kind::CheckBox, false, 42},
    {"*.swp (except win386.swp)", Kind::CheckBox, false, 149},
    {"read.*", Kind::CheckBox, false, 53},
    {"readme.*", Kind::CheckBox, false, 68},
    {"lisez.*", Kind::CheckBox, false, 53},
    {"lisezmoi.*", Kind::CheckBox, false, 66},
    {"&All", Kind::Button, false, 40},
    {"&None", Kind::Button, false, 40},
    {" Cleaning Options ", Kind::GroupBox, false, 264},
};

class CaptionFitTest : public VclTest {
protected:
    TControl* make(const Caption& c, int top)
    {
        TControl* control = nullptr;
        int height = 17;
        switch (c.kind) {
        case Kind::Label: {
            auto* label = new TLabel(form);
            label->SetAutoSize(false); // measured against the table's width, not its own
            control = label;
            height = 13;
            break;
        }
        case Kind::CheckBox: control = new TCheckBox(form); break;
        case Kind::Button:
            control = new TButton(form);
            height = 20;
            break;
        case Kind::GroupBox:
            control = new TGroupBox(form);
            height = 40;
            break;
        }
        control->SetParent(form);
        control->SetBounds(5 + (top / 280) * 280, 5 + top % 280, c.width, height);
        control->SetCaption(c.text);
        control->Font()->SetBold(c.bold);
        return control;
    }
};

TEST_F(CaptionFitTest, EveryCaptionFitsItsPlace)
{
    form->SetClientSize(900, 320);
    std::vector<std::pair<const Caption*, TControl*>> made;
    int top = 0;
    for (const Caption& c : captions) {
        made.push_back({&c, make(c, top)});
        top += c.kind == Kind::GroupBox ? 44 : 22;
    }
    form->Show();
    for (auto [c, control] : made) {
        SCOPED_TRACE(c->text);
        NativeFont font = probe.font(*control);
        EXPECT_EQ(font.pixelHeight, 11) << font.family;
        int width = look::captionWidth(*control);
        int room = look::captionRoom(*control);
        EXPECT_LE(width, room) << font.family << (c->bold ? " bold" : "") << " at " << look::surfaceScale() << "x";
        RecordProperty(std::string(c->text),
                       std::to_string(width) + " of " + std::to_string(room) + ", " + font.family);
    }
}

} // namespace

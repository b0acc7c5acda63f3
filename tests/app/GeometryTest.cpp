// Every control of the four windows, read back from the native widgets: place and size
// within the parent's client area (96-dpi pixels), and the caption.
#include "AppFixture.h"
#include "AskedScale.h"
#include "NativeLook.h"

#include "resources/Pictures.h"

#include <cstdlib>

namespace {

struct Place {
    const char* name;
    TControl* control;
    TRect bounds; // left, top, right, bottom
    const char* caption = nullptr;
    bool autoSized = false; // a label: its width follows its text
    // A drop-down's height is the system's, from its font and item height: the table's
    // at 96 dpi, rounded otherwise.
    bool systemHeight = false;
};

TRect at(int left, int top, int width, int height)
{
    return Bounds(left, top, width, height);
}

class GeometryTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (!IsSkipped()) {
            ASSERT_EQ(probe.deviceScale(), askedScale());
        }
    }

    void expectPlaces(const std::vector<Place>& places)
    {
        for (const Place& p : places) {
            SCOPED_TRACE(p.name);
            TRect got = probe.bounds(*p.control);
            EXPECT_EQ(got.Left, p.bounds.Left);
            EXPECT_EQ(got.Top, p.bounds.Top);
            if (p.autoSized) {
                // A label sizes itself to its text in the face that stands in for the one
                // the table was measured with: its place is the table's, its size its
                // text's, and it stays inside its parent.
                EXPECT_NEAR(got.Height(), p.bounds.Height(), 2);
                EXPECT_GT(got.Width(), 0);
                EXPECT_LE(got.Right, p.control->Parent()->ClientWidth());
            } else if (p.systemHeight && probe.deviceScale() != 1.0) {
                EXPECT_EQ(got.Width(), p.bounds.Width());
                EXPECT_NEAR(got.Height(), p.bounds.Height(), 4);
            } else {
                EXPECT_EQ(got.Width(), p.bounds.Width());
                EXPECT_EQ(got.Height(), p.bounds.Height());
            }
            if (p.caption) {
                EXPECT_EQ(probe.text(*p.control), p.caption);
            }
        }
    }
};

TEST_F(GeometryTest, MainWindow)
{
    startOnDrive();
    TBrushwick& m = *Brushwick;
    TSize client = probe.clientSize(m);
    EXPECT_EQ(client.cx, 547);
    EXPECT_EQ(client.cy, 258);
    NativeFormLook look = probe.formLook(m);
    EXPECT_TRUE(look.titleBar);
    EXPECT_FALSE(look.sizeable);
    EXPECT_TRUE(look.systemMenu);
    EXPECT_TRUE(look.minimizeBox);
    EXPECT_FALSE(look.maximizeBox);
    EXPECT_EQ(probe.text(m), "Brushwick 2.54");

    std::vector<Place> places = {
        {"Panel3", m.Panel3, at(0, 0, 547, 258)},
        // The credit line is ours, and so is its width.
        {"Label2", m.Label2, at(276, 5, m.Label2->Width(), 13), nullptr, true},
        {"Panel4", m.Panel4, at(5, 5, 264, 44)},
        {"Image1", m.Image1, at(0, 0, 260, 40)},
        {"Panel5", m.Panel5, at(5, 54, 264, 37)},
        {"Label1", m.Label1, at(6, 12, 68, 13), "Choose drive :", true},
        {"DriveCombo1", m.DriveCombo1, at(77, 6, 182, 24), nullptr, false, true},
        {"Panel1", m.Panel1, at(5, 96, 264, 130)},
        {"SpeedButton1", m.SpeedButton1, at(10, 10, 50, 50)},
        {"Label4", m.Label4, at(75, 21, 106, 13), "Launch The Brushwick", true},
        {"Label6", m.Label6, at(75, 36, 119, 13), "Cleans the selected drive", true},
        {"SpeedButton2", m.SpeedButton2, at(10, 70, 50, 50)},
        {"Label7", m.Label7, at(75, 81, 119, 13), "View Report Window", true},
        {"Label8", m.Label8, at(75, 96, 146, 13), "Shows a list of last deleted files", true},
        {"StatusBar1", m.StatusBar1, at(5, 231, 533, 18), ""},
        {"GroupBox1", m.GroupBox1, at(274, 49, 264, 177), " Cleaning Options "},
        {"Button3", m.Button3, at(15, 146, 40, 20), "&All"},
        {"Button4", m.Button4, at(70, 146, 40, 20), "&None"},
    };
    const int tops[] = {17, 38, 59, 80, 102, 123};
    const int thirdWidths[] = {53, 68, 53, 66};
    auto boxes = m.Boxes();
    static std::string names[16];
    for (int i = 0; i < 16; ++i) {
        names[i] = "CheckBox" + std::to_string(i + 1);
        TRect r = i < 6     ? at(15, tops[i], 45, 17)
                  : i < 11  ? at(98, tops[i - 6], i == 10 ? 42 : 45, 17)
                  : i == 11 ? at(98, 123, 149, 17)
                            : at(181, tops[i - 12], thirdWidths[i - 12], 17);
        places.push_back({names[i].c_str(), boxes[std::size_t(i)], r});
    }
    expectPlaces(places);
}

TEST_F(GeometryTest, ReportWindow)
{
    start();
    List->Show();
    probe.processEvents();
    NativeFormLook look = probe.formLook(*List);
    EXPECT_TRUE(look.titleBar);
    EXPECT_TRUE(look.sizeable);
    EXPECT_TRUE(look.systemMenu);
    EXPECT_FALSE(look.minimizeBox);
    EXPECT_TRUE(look.maximizeBox);
    EXPECT_EQ(probe.text(*List), "List of deleted files");
    // The outer size at the design size: the frame does not scale by whole pixels.
    if (probe.deviceScale() == 1.0) {
        EXPECT_EQ(List->Width(), 648);
        EXPECT_EQ(List->Height(), 277);
    }
    // The list fills what the status bar leaves; 640 x 229 at the design size.
    TSize client = probe.clientSize(*List);
    expectPlaces({
        {"ListBox1", List->ListBox1, at(0, 0, client.cx, client.cy - 21)},
        {"StatusBar1", List->StatusBar1, at(0, client.cy - 21, client.cx, 21)},
    });
    List->AddLine("C:\\x.tmp");
    probe.processEvents();
    EXPECT_EQ(probe.listItemHeight(*List->ListBox1), 14);
    NativeFont font = probe.font(*List->ListBox1);
    EXPECT_TRUE(font.fixedPitch);
    EXPECT_EQ(font.pixelHeight, 11);
}

TEST_F(GeometryTest, AboutWindow)
{
    start();
    FAbout->Show();
    probe.processEvents();
    TSize client = probe.clientSize(*FAbout);
    EXPECT_EQ(client.cx, 193);
    EXPECT_EQ(client.cy, 131);
    NativeFormLook look = probe.formLook(*FAbout);
    EXPECT_TRUE(look.titleBar);
    EXPECT_FALSE(look.sizeable);
    EXPECT_FALSE(look.minimizeBox);
    EXPECT_FALSE(look.maximizeBox);
    EXPECT_EQ(probe.text(*FAbout), "Brushwick");
    // Panel1's single border takes two pixels on each side of what it holds.
    TFAbout& a = *FAbout;
    expectPlaces({
        {"Panel1", a.Panel1, at(0, 0, 193, 131)},
        {"Image1", a.Image1, at(5, 11, 32, 32)},
        {"Label9", a.Label9, at(44, 5, a.Label9->Width(), 13), nullptr, true},
        {"Label10", a.Label10, at(44, 20, a.Label10->Width(), 13), nullptr, true},
        {"Label11", a.Label11, at(44, 35, a.Label11->Width(), 13), nullptr, true},
        {"Bevel1", a.Bevel1, at(5, 57, 122, 66)},
        {"Image2", a.Image2, at(6, 58, 120, 64)},
        {"SpeedButton1", a.SpeedButton1, at(132, 57, 52, 66), "OK"},
    });
    // The credits fit inside the window.
    for (TLabel* label : {a.Label9, a.Label10, a.Label11}) {
        TRect r = probe.bounds(*label);
        EXPECT_LE(r.Right, 193 - 4) << label->Caption();
    }
}

TEST_F(GeometryTest, WaitWindow)
{
    start();
    FWait->Show();
    probe.processEvents();
    TSize client = probe.clientSize(*FWait);
    EXPECT_EQ(client.cx, 248);
    EXPECT_EQ(client.cy, 58);
    NativeFormLook look = probe.formLook(*FWait);
    EXPECT_FALSE(look.titleBar);
    EXPECT_FALSE(look.systemMenu);
    expectPlaces({
        {"Panel1", FWait->Panel1, at(0, 0, 248, 58)},
        {"Panel2", FWait->Panel2, at(2, 2, 244, 54)},
        {"Image1", FWait->Image1, at(0, 0, 240, 50)},
    });
}

// Pixels as 0xAARRGGBB, rows top to bottom.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};

Pixels blownUp(const Pixels& p)
{
    Pixels out{p.width * 2, p.height * 2, {}};
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.argb.push_back(p.argb[std::size_t(y / 2 * p.width + x / 2)]);
    return out;
}

bool near(std::uint32_t a, std::uint32_t b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 3)
            return false;
    return true;
}

// The share of `picture`'s opaque pixels that `shot` has at the place where most of them
// are (the picture's own top-left in an image, centred in a button: any place will do).
double bestMatch(const NativeImage& shot, const Pixels& picture)
{
    std::size_t opaque = 0;
    for (std::uint32_t p : picture.argb)
        opaque += (p >> 24) == 0xFF;
    std::size_t best = 0;
    for (int oy = 0; oy + picture.height <= shot.height; ++oy)
        for (int ox = 0; ox + picture.width <= shot.width; ++ox) {
            std::size_t same = 0, missed = 0;
            for (int y = 0; y < picture.height && opaque - missed > best; ++y)
                for (int x = 0; x < picture.width; ++x) {
                    std::uint32_t p = picture.argb[std::size_t(y * picture.width + x)];
                    if ((p >> 24) != 0xFF)
                        continue;
                    if (near(shot.at(ox + x, oy + y), p))
                        ++same;
                    else
                        ++missed;
                }
            best = std::max(best, same);
        }
    return opaque ? double(best) / double(opaque) : 0.0;
}

// Each picture of the four windows is drawn from the picture made for the screen's scale:
// the 1x one at 96 dpi, at 192 the 2x one, which the 1x one blown up would not pass for.
TEST_F(GeometryTest, ThePicturesAreTheOnesMadeForTheScreensScale)
{
    startOnDrive();
    FAbout->Show();
    FWait->Show();
    probe.processEvents();
    struct Drawn {
        const char* name;
        TControl* control;
    } drawn[] = {
        {"banner", Brushwick->Image1}, {"drive", Brushwick->SpeedButton1}, {"report", Brushwick->SpeedButton2},
        {"icon", FAbout->Image1},      {"logo", FAbout->Image2},           {"wait", FWait->Image1},
    };
    bool twice = probe.deviceScale() >= 1.5;
    for (const Drawn& d : drawn) {
        SCOPED_TRACE(d.name);
        TPicture picture;
        picture.LoadFromPng(resources::picture(d.name), resources::picture(std::string(d.name) + "@2x"));
        Pixels one{picture.Width(), picture.Height(), picture.Pixels()};
        Pixels two{picture.Width() * 2, picture.Height() * 2, picture.Pixels2x()};
        ASSERT_FALSE(two.argb.empty());
        NativeImage shot = probe.grab(*d.control);
        double match = bestMatch(shot, twice ? two : one);
        EXPECT_GE(match, 0.995);
        RecordProperty(d.name, std::to_string(match));
        if (twice) {
            NativeImage twoAsShot{two.width, two.height, two.argb};
            double blown = bestMatch(twoAsShot, blownUp(one));
            EXPECT_LT(blown, 0.98) << "the 1x picture blown up looks like the 2x one";
            RecordProperty(std::string(d.name) + " 1x blown up", std::to_string(blown));
        }
    }
}

// No caption of the four windows is cut: each one's text, measured in the widget's own
// font, fits the room the widget gives it (a label sizes itself to its text).
TEST_F(GeometryTest, EveryCaptionIsWhole)
{
    startOnDrive();
    TBrushwick& m = *Brushwick;
    std::vector<TControl*> captioned = {m.Label1,    m.Label2,       m.Label4,        m.Label6,
                                        m.Label7,    m.Label8,       m.Button3,       m.Button4,
                                        m.GroupBox1, FAbout->Label9, FAbout->Label10, FAbout->Label11};
    for (TCheckBox* box : m.Boxes())
        captioned.push_back(box);
    FAbout->Show();
    probe.processEvents();
    for (TControl* control : captioned) {
        SCOPED_TRACE(control->Caption());
        EXPECT_LE(look::captionWidth(*control), look::captionRoom(*control));
    }
}

} // namespace

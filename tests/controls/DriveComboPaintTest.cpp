// How TDriveCombo paints one item: what it asks of the surface the list hands it.
#include "DriveComboFixture.h"

using platform::DriveType;

namespace {

// Stands in for the surface that an item is painted on and keeps the calls for the tests to
// compare. Calls of one kind keep their order, but nothing tells whether a fill came before a text
// or an image.
class RecordingCanvas : public vcl::CanvasPeer {
public:
    struct Text {
        TRect rect;
        std::string text;
        unsigned format;
    };
    struct Image {
        platform::SystemImageListHandle list;
        int index, x, y;
        bool transparent;
    };
    void fillRect(const TRect& rect, TColor color) override { fills.push_back({rect, color}); }
    // Fixed measures, whatever the font: every text is 13 high and 6 wide per byte, so "abc"
    // measures 18. Results do not depend on the machine's fonts.
    int textHeight(const TFontData&, const std::string&) override { return 13; }
    int textWidth(const TFontData&, const std::string& text) override { return int(text.size()) * 6; }
    void drawText(const TRect& rect, const std::string& text, const TFontData&, unsigned format) override
    {
        texts.push_back({rect, text, format});
    }
    void drawFocusRect(const TRect&) override { ++focusFrames; }
    void drawSystemImage(platform::SystemImageListHandle list, int index, int x, int y, bool transparent) override
    {
        images.push_back({list, index, x, y, transparent});
    }
    double pixelScale() override { return 1.0; }
    // This and the next two calls leave no trace, so a test cannot tell whether an item used them.
    void drawBevel(TRect&, vcl::BevelCut) override {}
    void drawButtonFrame(const TRect&, vcl::ButtonFrame) override {}
    void drawPicture(const TRect&, const TPicture&) override {}

    std::vector<std::pair<TRect, TColor>> fills;
    std::vector<Text> texts;
    std::vector<Image> images;
    int focusFrames = 0;
};

bool sameRect(const TRect& a, const TRect& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

} // namespace

TEST_F(DriveComboTest, PaintsIconAtTheTopLeftAndTextAfterIt)
{
    struct Row {
        const char* name;
        int offset;
        TImageSize size;
    };
    const Row rows[] = {
        {"default offset, small icons", 4, isSmall},
        {"offset 10, small icons", 10, isSmall},
        {"no offset, large icons", 0, isLarge},
    };
    // Comes before makeCombo, since the control reads the icon sizes when it is constructed.
    table.setIconSizes(16, 32);
    const TRect item{20, 40, 220, 58};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The last icon of the system's list (which grows as the shell is asked).
        auto shellSize = row.size == isSmall ? platform::ShellIconSize::Small : platform::ShellIconSize::Large;
        int icon = vcl::backend().imageListCount(table.systemImageList(shellSize)) - 1;
        // An empty list would give -1, which is no icon to paint.
        ASSERT_GE(icon, 0);
        table.setDrives({{'C', DriveType::Fixed, "Tom & Jerry (C:)", icon, {}}});
        // A new combo for each row, so no size or offset is left over from the row before.
        ProbedDriveCombo& c = makeCombo();
        c.SetImageSize(row.size);
        c.SetOffset(row.offset);
        c.SelectDrive('C');
        RecordingCanvas canvas;
        // Both flags count: selected asks for the highlight colour, focused for the single focus
        // frame checked at the end.
        c.paint(0, item, vcl::odSelected | vcl::odFocused, canvas);

        // Stops here when there is no fill, as the first one is indexed next. Further fills are
        // allowed; the first must cover the whole item.
        ASSERT_FALSE(canvas.fills.empty());
        EXPECT_TRUE(sameRect(canvas.fills[0].first, item));
        EXPECT_EQ(canvas.fills[0].second, clHighlight);
        ASSERT_EQ(canvas.images.size(), 1u);
        EXPECT_EQ(canvas.images[0].list, c.Images()->Handle());
        EXPECT_EQ(canvas.images[0].index, icon);
        EXPECT_EQ(canvas.images[0].x, item.Left + row.offset);
        EXPECT_EQ(canvas.images[0].y, item.Top); // not centred vertically
        EXPECT_TRUE(canvas.images[0].transparent);
        ASSERT_EQ(canvas.texts.size(), 1u);
        EXPECT_EQ(canvas.texts[0].text, "Tom & Jerry (C:)");
        // With the item's left at 20, the first row puts the icon at 24 and the text at 20 + 16 +
        // 8 = 44; the second gives 30 and 56, the third, with 32-pixel icons and no offset, 20 and
        // 52.
        EXPECT_TRUE(sameRect(canvas.texts[0].rect,
                             {item.Left + c.ImageWidth() + 2 * row.offset, item.Top, item.Right, item.Bottom}));
        // Without tfNoPrefix the "&" in the name would be taken for a shortcut mark and not be
        // drawn as itself.
        EXPECT_EQ(canvas.texts[0].format, unsigned(tfSingleLine | tfVerticalCenter | tfNoPrefix));
        EXPECT_EQ(canvas.focusFrames, 1);
    }
}

TEST_F(DriveComboTest, WithoutImagesTheTextStartsAtTheLeft)
{
    // Zero handles leave the picker without icons of either size.
    table.setImageLists(0, 0);
    table.setDrives({drive('C', DriveType::Fixed)});
    ProbedDriveCombo& c = makeCombo();
    c.SelectDrive('C');
    RecordingCanvas canvas;
    const TRect item{0, 0, 150, 18};
    c.paint(0, item, 0, canvas);
    EXPECT_TRUE(canvas.images.empty());
    ASSERT_EQ(canvas.texts.size(), 1u);
    // The text gets the whole item: with no icon, the offsets are not left free either.
    EXPECT_TRUE(sameRect(canvas.texts[0].rect, item));
    // The state is 0, neither selected nor focused, hence the plain window colour and no focus
    // frame. at() throws when nothing was filled, where indexing would read past the end.
    EXPECT_EQ(canvas.fills.at(0).second, clWindow);
    EXPECT_EQ(canvas.focusFrames, 0);
}

TEST_F(DriveComboTest, PaintingNoItemOnlyFills)
{
    table.setDrives({drive('C', DriveType::Fixed)});
    ProbedDriveCombo& c = makeCombo();
    c.SelectDrive('C');
    // The two nearest indices outside a list of one item: -1 for no item, 1 for one past the last.
    for (int index : {-1, 1}) {
        SCOPED_TRACE(index);
        RecordingCanvas canvas;
        c.paint(index, {0, 0, 150, 18}, vcl::odComboBoxEdit, canvas);
        // Exactly one fill: the background is still painted, so no old content stays in the field.
        EXPECT_EQ(canvas.fills.size(), 1u);
        EXPECT_TRUE(canvas.texts.empty());
        EXPECT_TRUE(canvas.images.empty());
    }
}

TEST_F(DriveComboTest, OffsetChangeRepaintsOnlyWhenItChanges)
{
    table.setDrives({drive('C', DriveType::Fixed)});
    ProbedDriveCombo& c = makeCombo();
    c.SelectDrive('C');
    // Counted only now, because making the combo and choosing the drive may build the list too.
    int builds = combo->builds;
    // 4 is the default offset, so this call changes nothing; the next one does.
    c.SetOffset(4);
    c.SetOffset(9);
    EXPECT_EQ(c.Offset(), 9);
    EXPECT_EQ(combo->builds, builds); // an offset needs no new list
}

// A named icon's file in an icon theme, on themes made for the test: which folder wins at a
// size and a scale, the shorter names, the inherited themes, PNG before SVG. And on the
// installed theme, that the drive icons drawn are the pictures Qt's own loader draws.
#include "TempTree.h"

#include "platform/DriveServices.h"
#include "platform/posix/DriveIcons.h"
#include "vcl/Peer.h"
#include "vcl/qt/IconTheme.h"
#include "vcl/qt/SystemIcons.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <fstream>

namespace qt = vcl::qt;
namespace posix = platform::posix;

namespace {

// Builds icon themes on disk in a tree of each test's own, then looks names up in them. A test
// writes the index with makeTheme, puts files down with icon, and only then calls themesIn and
// checks what found returns. Index and files are independent: makeTheme lists folders without
// creating them, so a listed folder exists only once icon has put a file there.
class IconThemeLookup : public ::testing::Test {
protected:
    // `directories`: each "path:Type:Size[:Scale[:MinSize:MaxSize]]".
    void makeTheme(const std::string& base, const std::string& name, const std::string& inherits,
                   const std::vector<std::string>& directories)
    {
        // An ofstream creates no folders, so the theme's own must stand before the index is
        // opened. The stream's destructor closes the file on return, before a lookup can read it.
        makeDirs(base + "/" + name);
        std::ofstream index(tree.path(base + "/" + name + "/index.theme"));
        index << "[Icon Theme]\nName=" << name << "\n";
        if (!inherits.empty())
            index << "Inherits=" << inherits << "\n";
        index << "Directories=";
        for (const std::string& dir : directories)
            index << dir.substr(0, dir.find(':')) << ",";
        index << "\n\n";
        for (const std::string& dir : directories) {
            std::vector<std::string> parts;
            // Cuts the entry at its colons. The last part runs to dir.size(), and at then becomes
            // size + 1, which ends the loop: 24x24@2/devices:Fixed:24:2 gives four parts, so a
            // Scale line but no size range.
            for (std::size_t at = 0, next; at <= dir.size(); at = next + 1) {
                next = std::min(dir.find(':', at), dir.size());
                parts.push_back(dir.substr(at, next - at));
            }
            // Path, type and size are indexed without a check, so an entry needs at least these
            // three.
            index << "[" << parts[0] << "]\nType=" << parts[1] << "\nSize=" << parts[2] << "\n";
            if (parts.size() > 3)
                index << "Scale=" << parts[3] << "\n";
            // The range is written only as a pair and after a scale:
            // scalable/devices:Scalable:48:1:40:256 makes the six parts it takes.
            if (parts.size() > 5)
                index << "MinSize=" << parts[4] << "\nMaxSize=" << parts[5] << "\n";
            index << "\n";
        }
    }
    void makeDirs(const std::string& relative)
    {
        // Goes from the outermost folder inwards: icons/Mine/16x16 creates icons, then icons/Mine,
        // and the full path after the loop. Folders already there are passed over, so themes and
        // icons can share parents.
        for (std::size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1))
            if (!tree.exists(relative.substr(0, slash)))
                tree.makeDir(relative.substr(0, slash));
        if (!tree.exists(relative))
            tree.makeDir(relative);
    }
    void icon(const std::string& relative)
    {
        makeDirs(relative.substr(0, relative.rfind('/')));
        tree.makeFile(relative, 1);
    }
    // Returns the file relative to the tree, in the form the tests pass to icon, or an empty
    // string when nothing is found. That case is split off because substr throws when it starts
    // beyond the string's end.
    std::string found(qt::IconThemes& themes, const std::string& theme, const std::string& name, int size,
                      int scale = 1)
    {
        std::string file = themes.find(theme, name, size, scale);
        return file.empty() ? std::string() : file.substr(tree.root().size());
    }
    // Takes the bases by value and turns them into full paths in place, keeping their order. The
    // callback captures the fixture to count its calls in svgAsked, so the themes must not outlive
    // the test.
    qt::IconThemes themesIn(std::vector<std::string> bases, bool svg = true)
    {
        for (std::string& base : bases)
            base = tree.path(base);
        return qt::IconThemes(bases, [this, svg](const std::string&) {
            ++svgAsked;
            return svg;
        });
    }

    TempTree tree;
    int svgAsked = 0;
};

} // namespace

TEST_F(IconThemeLookup, SizeAndScaleChooseTheFolder)
{
    makeTheme("icons", "Mine", "",
              {"16x16/devices:Fixed:16", "22x22/devices:Fixed:22", "32x32/devices:Fixed:32", "48x48/devices:Fixed:48",
               "24x24@2/devices:Fixed:24:2", "scalable/devices:Scalable:48:1:40:256"});
    for (const char* dir : {"16x16", "22x22", "32x32", "48x48", "24x24@2"})
        icon(std::string("icons/Mine/") + dir + "/devices/disk.png");
    // The one SVG of this theme; the expected file's extension below is chosen by this folder's
    // name.
    icon("icons/Mine/scalable/devices/disk.svg");
    qt::IconThemes themes = themesIn({"icons"});
    struct Case {
        int size, scale;
        const char* dir;
    };
    // Exact sizes first, then the nearest: 20 is 2 from 22 but 4 from 16, and 17 is 1 from 16.
    // Size 16 at scale 2 needs 32 pixels, which 32x32 has. 64 lies within the scalable range of 40
    // to 256, and 300 is 44 above it but 252 above 48x48.
    for (Case c : {Case{16, 1, "16x16"}, Case{32, 1, "32x32"}, Case{22, 1, "22x22"}, Case{20, 1, "22x22"},
                   Case{17, 1, "16x16"}, Case{16, 2, "32x32"}, Case{24, 2, "24x24@2"}, Case{64, 1, "scalable"},
                   Case{300, 1, "scalable"}, Case{8, 1, "16x16"}}) {
        SCOPED_TRACE(std::to_string(c.size) + "@" + std::to_string(c.scale));
        std::string dir = c.dir;
        std::string file = "icons/Mine/" + dir + "/devices/disk." + (dir == "scalable" ? "svg" : "png");
        EXPECT_EQ(found(themes, "Mine", "disk", c.size, c.scale), file);
    }
}

TEST_F(IconThemeLookup, ShorterNamesThenInheritedThemesThenHicolor)
{
    makeTheme("icons", "Mine", "Parent", {"16x16/devices:Fixed:16"});
    makeTheme("icons", "Parent", "Mine", {"16x16/devices:Fixed:16"}); // back again: not followed
    makeTheme("icons", "hicolor", "", {"16x16/devices:Fixed:16", "48x48/devices:Fixed:48"});
    icon("icons/Mine/16x16/devices/drive.png");
    icon("icons/Parent/16x16/devices/drive-harddisk.png");
    icon("icons/Parent/16x16/devices/media.png");
    icon("icons/hicolor/48x48/devices/media-flash.png");
    icon("icons/hicolor/16x16/devices/network-server.png");
    qt::IconThemes themes = themesIn({"icons"});
    // The theme's own shorter name comes before a parent's full one.
    EXPECT_EQ(found(themes, "Mine", "drive-harddisk", 16), "icons/Mine/16x16/devices/drive.png");
    EXPECT_EQ(found(themes, "Parent", "drive-harddisk", 16), "icons/Parent/16x16/devices/drive-harddisk.png");
    // Mine has neither media-flash nor media, so its parent is asked next. The parent's shorter
    // name wins over the full name in hicolor, which comes last.
    EXPECT_EQ(found(themes, "Mine", "media-flash", 16), "icons/Parent/16x16/devices/media.png");
    // hicolor, inherited though no index names it; there at another size only.
    EXPECT_EQ(found(themes, "Parent", "network-server", 16), "icons/hicolor/16x16/devices/network-server.png");
    // Only the 48x48 folder holds this name, so a request for 16 still gets it rather than
    // nothing.
    EXPECT_EQ(found(themes, "hicolor", "media-flash", 16), "icons/hicolor/48x48/devices/media-flash.png");
    // A theme with no index of its own is read as hicolor.
    EXPECT_EQ(found(themes, "Gone", "network-server", 16), "icons/hicolor/16x16/devices/network-server.png");
    // No theme has this name, so the lookup goes through Mine, Parent and hicolor and must end
    // despite the two naming each other as parents.
    EXPECT_EQ(found(themes, "Mine", "optical", 16), "");
    EXPECT_EQ(found(themes, "Mine", "", 16), "");
}

TEST_F(IconThemeLookup, PngBeforeSvgAndSvgOnlyWhereItCanBeDrawn)
{
    makeTheme("icons", "Mine", "", {"16x16/devices:Fixed:16", "scalable/devices:Scalable:16:1:8:512"});
    icon("icons/Mine/16x16/devices/a.png");
    icon("icons/Mine/16x16/devices/a.svg");
    icon("icons/Mine/16x16/devices/b.svg");
    icon("icons/Mine/scalable/devices/c.svg");
    icon("icons/Mine/16x16/devices/c-d.png");
    {
        qt::IconThemes themes = themesIn({"icons"});
        EXPECT_EQ(found(themes, "Mine", "a", 16), "icons/Mine/16x16/devices/a.png");
        EXPECT_EQ(found(themes, "Mine", "b", 16), "icons/Mine/16x16/devices/b.svg");
        // Drops one part at a time from the end: c-d-e has no file, c-d has, so the search stops
        // before it reaches the SVG of c.
        EXPECT_EQ(found(themes, "Mine", "c-d-e", 16), "icons/Mine/16x16/devices/c-d.png");
    }
    qt::IconThemes noSvg = themesIn({"icons"}, false);
    // The lookups above may have raised the counter, which all themes of the fixture share; from
    // here it counts for noSvg alone.
    svgAsked = 0;
    EXPECT_EQ(found(noSvg, "Mine", "b", 16), "");
    // Passed over, the shorter name is looked for as when the SVG were not there.
    EXPECT_EQ(found(noSvg, "Mine", "c-d", 16), "icons/Mine/16x16/devices/c-d.png");
    EXPECT_EQ(found(noSvg, "Mine", "c", 16), "");
    // Both b and c exist only as SVG, yet one question is expected over the three lookups: the
    // first answer is kept for the later ones.
    EXPECT_EQ(svgAsked, 1);
}

TEST_F(IconThemeLookup, EveryFolderOfTheThemeIsSearchedWithTheFirstIndex)
{
    makeTheme("first", "Mine", "", {"16x16/devices:Fixed:16"});
    makeTheme("second", "Mine", "", {"32x32/devices:Fixed:32"}); // not read: the first has one
    icon("second/Mine/16x16/devices/disk.png");
    icon("second/Mine/32x32/devices/other.png");
    makeDirs("empty");
    qt::IconThemes themes = themesIn({"empty", "first", "second"});
    // The base named empty has no Mine and is passed over. The index comes from first, but the
    // file lies only under second: a folder the index lists is looked for in every base.
    EXPECT_EQ(found(themes, "Mine", "disk", 16), "second/Mine/16x16/devices/disk.png");
    // The file exists, but 32x32/devices is listed only in the second index, which is not used.
    EXPECT_EQ(found(themes, "Mine", "other", 32), "");
}

// The installed theme, at the sizes and screen scales the drive picker is drawn at and
// beside them: each kind's icon is the picture Qt's own theme icon of its name gives.
TEST(InstalledIconTheme, DriveIconsAreThePicturesOfQtsThemeIcons)
{
    // Comes before the first icon is drawn, as QPixmap needs Qt's application object.
    vcl::backend();
    int compared = 0;
    for (int kind = 0; kind < posix::driveIconCount; ++kind) {
        QIcon icon = qt::systemIcon(posix::kSmallDriveIcons, kind);
        if (icon.name().isEmpty())
            continue; // our own picture: the theme has none of the kind's names
        QIcon qts = QIcon::fromTheme(icon.name());
        // Five sizes at three ratios make 15 comparisons for each kind found; 20 at 1.5, for one,
        // asks for 30 device pixels, a size that is not itself in the list.
        for (int size : {16, 20, 22, 32, 48})
            for (qreal ratio : {1.0, 1.5, 2.0}) {
                SCOPED_TRACE(icon.name().toStdString() + " " + std::to_string(size) + " at " + std::to_string(ratio));
                QImage ours = icon.pixmap(QSize(size, size), ratio).toImage();
                QImage theirs = qts.pixmap(QSize(size, size), ratio).toImage();
                EXPECT_EQ(ours.size(), theirs.size());
                // QImage's comparison takes images of different formats as unequal, so both are
                // brought to one format and only the pixels decide.
                EXPECT_EQ(ours.convertToFormat(QImage::Format_ARGB32), theirs.convertToFormat(QImage::Format_ARGB32));
                ++compared;
            }
    }
    // Without this, a machine where each kind fell back to our own picture would pass with nothing
    // compared.
    if (compared == 0)
        GTEST_SKIP() << "no icon theme installed has a drive icon";
}

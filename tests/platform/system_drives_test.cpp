// The real drive services of the Linux flavour, on this machine's own mount table.
#include "platform/DriveServices.h"
#include "platform/posix/DriveIcons.h"
#include "platform/posix/FallbackIcons.h"
#include "platform/posix/MountDrives.h"
#include "platform/posix/SystemIcons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>

using namespace platform;

namespace {

// Gives each test the drive services and one QApplication for the whole suite. Qt can build
// pixmaps only once a GUI application object exists, so the set-up makes it before the first test
// asks for an icon.
class SystemDrives : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, which is
        // beyond the end of this function; locals that are not static would leave it with dangling
        // data.
        static int argc = 1;
        static char name[] = "system_drives_test";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process, so one that is already there is kept. The
        // new one is never deleted and so outlasts the tests.
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
    DriveServices& services = systemDriveServices();
};

// Renders the icon and stops at the first pixel that is not fully transparent. A null icon gives
// an image of height 0, so the loops never run and the answer is false.
bool hasPaintedPixels(const QIcon& icon, int size)
{
    QImage image = icon.pixmap(size, size).toImage();
    // The bounds come from the image, not from size: QIcon may hand back a smaller pixmap than was
    // asked for.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

TEST_F(SystemDrives, RootIsDriveCWithTheDesignsNameAndIcon)
{
    EXPECT_EQ(services.driveRoot('C'), "/");
    EXPECT_EQ(services.driveRoot('c'), "/");
    DriveType type = services.driveType("/");
    EXPECT_NE(type, DriveType::NoRootDir);
    EXPECT_NE(type, DriveType::Unknown);
    RootShellInfo info;
    ASSERT_TRUE(services.rootShellInfo("/", ShellIconSize::Small, info));
    // The label when the root file system has one, else the design's own words.
    posix::MountEntry root;
    // There is no break, so if several mounts lie on "/" the last one in the table is taken.
    for (const posix::MountEntry& mount : posix::parseMountInfo(posix::readMountInfo()))
        if (mount.target == "/")
            root = mount;
    std::string label = posix::systemMountProbe().label(root);
    // A root labelled DATA must show as "DATA (/)", one without a label as "Filesystem root (/)".
    EXPECT_EQ(info.displayName, (label.empty() ? "Filesystem root" : label) + " (/)");
    SystemImageListHandle list = services.systemImageList(ShellIconSize::Small);
    // Stops the test before an index past the end of the list is used to fetch the icon.
    ASSERT_GT(posix::systemIconCount(list), info.iconIndex);
    EXPECT_EQ(info.iconIndex, posix::driveIconOf(type));
    QIcon icon = posix::systemIcon(list, info.iconIndex);
    EXPECT_TRUE(hasPaintedPixels(icon, 16));
    // A fixed disk shows the theme's hard disk (Adwaita here, when no desktop names one).
    QIcon harddisk = QIcon::fromTheme("drive-harddisk");
    // The root may be of another type and the theme may lack this icon; the comparison is then
    // left out rather than failed.
    if (type == DriveType::Fixed && !harddisk.isNull()) {
        EXPECT_EQ(icon.pixmap(16, 16).toImage(), harddisk.pixmap(16, 16).toImage());
    }
}

TEST_F(SystemDrives, NoLetterStandsForAPseudoFileSystemOrAKernelTree)
{
    std::vector<posix::MountEntry> mounts = posix::parseMountInfo(posix::readMountInfo());
    ASSERT_FALSE(mounts.empty());
    int drives = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::string root = services.driveRoot(letter);
        if (root.empty())
            continue;
        ++drives;
        SCOPED_TRACE(root);
        EXPECT_NE(services.driveType(root), DriveType::NoRootDir);
        EXPECT_EQ(root.back(), '/');
        // Searching backwards from position 0 can match only at the start, so 0 means the root
        // begins with the tree. "/dev/shm/" would fail here, "/devices/" would not.
        for (const char* tree : {"/proc/", "/sys/", "/dev/"})
            EXPECT_NE(root.rfind(tree, 0), 0u);
        // Drive roots end in a slash, mount targets do not, except for "/" itself: "/media/cd/"
        // becomes "/media/cd" before the two are compared.
        std::string path = root == "/" ? root : root.substr(0, root.size() - 1);
        // Goes through the whole table, as several mounts can share one target; none of them may
        // be a pseudo file system.
        for (const posix::MountEntry& mount : mounts) {
            if (mount.target == path) {
                EXPECT_FALSE(posix::isPseudoFileSystem(mount.fsType)) << mount.fsType;
            }
        }
    }
    // Without this the test would pass if every letter were skipped as empty.
    EXPECT_GE(drives, 1);
    EXPECT_TRUE(services.driveRoot('A').empty());
    EXPECT_TRUE(services.driveRoot('B').empty());
    EXPECT_EQ(services.driveType(""), DriveType::NoRootDir);
    EXPECT_EQ(services.driveType("/no/such/mount/"), DriveType::NoRootDir);
}

TEST_F(SystemDrives, EveryDriveRootIsTheDriveItsLetterStandsFor)
{
    // What the mount table says of a drive must be what its opened root shows, or the
    // sweep's check would refuse a sound drive.
    int drives = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::string root = services.driveRoot(letter);
        DriveIdentity identity = services.driveIdentity(letter);
        // Holds both ways: a letter with a root has a known identity, and one without a root has
        // none.
        EXPECT_EQ(identity.known, !root.empty()) << letter;
        if (root.empty())
            continue;
        ++drives;
        SCOPED_TRACE(root);
        DriveIdentity opened = folderIdentity(root);
        if (!opened.known)
            continue; // a share whose server is gone, a root this user may not open
        EXPECT_TRUE(sameDrive(identity, opened));
        EXPECT_TRUE(identity.mountId.has_value());
    }
    EXPECT_GE(drives, 1);
    EXPECT_FALSE(services.driveIdentity('A').known);
}

TEST_F(SystemDrives, EveryKindHasAnIconInBothLists)
{
    for (ShellIconSize size : {ShellIconSize::Small, ShellIconSize::Large}) {
        SystemImageListHandle list = services.systemImageList(size);
        int pixels = posix::systemIconSize(list);
        EXPECT_EQ(pixels, size == ShellIconSize::Small ? services.smallIconSize()
                                                       : services.largeIconSize());
        // Has to hold before the loop, which takes the indices 0 to 4 as present.
        ASSERT_EQ(posix::systemIconCount(list), 5);
        for (int index = 0; index < 5; ++index) {
            SCOPED_TRACE(index);
            EXPECT_TRUE(hasPaintedPixels(posix::systemIcon(list, index), pixels));
        }
        // The first index past the end and the one before the start give a null icon, not the
        // nearest valid one.
        EXPECT_TRUE(posix::systemIcon(list, 5).isNull());
        EXPECT_TRUE(posix::systemIcon(list, -1).isNull());
    }
    // Handle 0 names no list: it counts no icons and yields a null one.
    EXPECT_EQ(posix::systemIconCount(0), 0);
    EXPECT_TRUE(posix::systemIcon(0, 0).isNull());
    EXPECT_LT(services.smallIconSize(), services.largeIconSize());
}

TEST_F(SystemDrives, KindsHaveIconsOfTheirOwn)
{
    SystemImageListHandle list = services.systemImageList(ShellIconSize::Large);
    std::vector<QImage> images;
    for (int index = 0; index < 5; ++index)
        images.push_back(posix::systemIcon(list, index).pixmap(32, 32).toImage());
    // Compares each pair once, ten pairs for five images. QImage compares contents, so two
    // separate icons that look the same are caught.
    for (size_t a = 0; a < images.size(); ++a)
        for (size_t b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << a << " and " << b;
}

// Asks for the fallback icons directly rather than through an image list, at the small size of 16
// pixels, where shapes are hardest to tell apart.
TEST_F(SystemDrives, OwnFallbackIconsTellTheKindsApart)
{
    std::vector<QImage> images;
    for (int kind = 0; kind < posix::driveIconCount; ++kind) {
        QIcon icon = posix::fallbackDriveIcon(static_cast<posix::DriveIcon>(kind));
        // A single blank icon would differ from all the painted ones and slip through the
        // comparison below, so it is ruled out here.
        ASSERT_TRUE(hasPaintedPixels(icon, 16)) << kind;
        images.push_back(icon.pixmap(16, 16).toImage());
    }
    for (size_t a = 0; a < images.size(); ++a)
        for (size_t b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << a << " and " << b;
}

// The Linux flavour's system image lists as the Qt back end draws them: the icon theme's
// drive icons (our own where it has none), at the sizes the drive services report.
#include "platform/DriveServices.h"
#include "vcl/Peer.h"
#include "vcl/qt/FallbackIcons.h"
#include "vcl/qt/SystemIcons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

using namespace platform;
namespace qt = vcl::qt;
namespace posix = platform::posix;

namespace {

class SystemIcons : public ::testing::Test {
protected:
    // The back end makes the application and tells platform/ the desktop's icon sizes.
    static void SetUpTestSuite() { vcl::backend(); }
    // GoogleTest builds a fresh fixture for each test, after SetUpTestSuite has run, so the
    // services are first asked for here once the back end exists.
    DriveServices& services = systemDriveServices();
};

// Renders the icon at the given size and looks for one pixel that is not fully transparent. A null
// icon renders to an empty image, so both loops are skipped and the answer is false.
bool hasPaintedPixels(const QIcon& icon, int size)
{
    QImage image = icon.pixmap(size, size).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

TEST_F(SystemIcons, RootDriveShowsTheThemesIconForItsKind)
{
    RootShellInfo info;
    ASSERT_TRUE(services.rootShellInfo("/", ShellIconSize::Small, info));
    SystemImageListHandle list = services.systemImageList(ShellIconSize::Small);
    // The reported index must lie inside the list of the same size; an assertion, since the lookup
    // below means nothing otherwise.
    ASSERT_GT(qt::systemIconCount(list), info.iconIndex);
    QIcon icon = qt::systemIcon(list, info.iconIndex);
    EXPECT_TRUE(hasPaintedPixels(icon, 16));
    // A fixed disk shows the theme's hard disk (Adwaita here, when no desktop names one).
    QIcon harddisk = QIcon::fromTheme("drive-harddisk");
    // What "/" is mounted on depends on the machine, so the comparison with the theme is made only
    // for a fixed disk and only if the theme has that icon.
    if (services.driveType("/") == DriveType::Fixed && !harddisk.isNull()) {
        EXPECT_EQ(icon.pixmap(16, 16).toImage(), harddisk.pixmap(16, 16).toImage());
    }
}

TEST_F(SystemIcons, EveryKindHasAnIconInBothLists)
{
    for (ShellIconSize size : {ShellIconSize::Small, ShellIconSize::Large}) {
        SystemImageListHandle list = services.systemImageList(size);
        int pixels = qt::systemIconSize(list);
        EXPECT_EQ(pixels, size == ShellIconSize::Small ? services.smallIconSize() : services.largeIconSize());
        ASSERT_EQ(qt::systemIconCount(list), 5);
        for (int index = 0; index < 5; ++index) {
            SCOPED_TRACE(index);
            EXPECT_TRUE(hasPaintedPixels(qt::systemIcon(list, index), pixels));
        }
        // With five entries the valid indexes are 0 to 4; one past the end and a negative index
        // both give a null icon.
        EXPECT_TRUE(qt::systemIcon(list, 5).isNull());
        EXPECT_TRUE(qt::systemIcon(list, -1).isNull());
    }
    // Handle 0 counts as an empty list.
    EXPECT_EQ(qt::systemIconCount(0), 0);
    EXPECT_TRUE(qt::systemIcon(0, 0).isNull());
    EXPECT_LT(services.smallIconSize(), services.largeIconSize());
}

TEST_F(SystemIcons, KindsHaveIconsOfTheirOwn)
{
    SystemImageListHandle list = services.systemImageList(ShellIconSize::Large);
    std::vector<QImage> images;
    for (int index = 0; index < 5; ++index)
        images.push_back(qt::systemIcon(list, index).pixmap(32, 32).toImage());
    // Starting b after a compares each pair once, ten pairs for five images.
    for (size_t a = 0; a < images.size(); ++a)
        for (size_t b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << a << " and " << b;
}

TEST_F(SystemIcons, OwnFallbackIconsTellTheKindsApart)
{
    std::vector<QImage> images;
    // The cast relies on the kinds being numbered from 0 to driveIconCount - 1.
    for (int kind = 0; kind < posix::driveIconCount; ++kind) {
        QIcon icon = qt::fallbackDriveIcon(static_cast<posix::DriveIcon>(kind));
        ASSERT_TRUE(hasPaintedPixels(icon, 16)) << kind;
        images.push_back(icon.pixmap(16, 16).toImage());
    }
    for (size_t a = 0; a < images.size(); ++a)
        for (size_t b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << a << " and " << b;
}

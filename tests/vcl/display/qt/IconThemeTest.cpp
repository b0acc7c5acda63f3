// The drive icons on an X display with no desktop session, where Qt names "hicolor" as the
// icon theme: the installed theme's icons, not our own fallback pictures.
#include "platform/posix/DriveIcons.h"
#include "vcl/Peer.h"
#include "vcl/qt/FallbackIcons.h"
#include "vcl/qt/SystemIcons.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

namespace posix = platform::posix;

TEST(BareXDisplay, DriveIconsComeFromTheInstalledTheme)
{
    vcl::backend();
    if (!QIcon::themeName().isEmpty() && QIcon::themeName() != QLatin1String("hicolor"))
        GTEST_SKIP() << "a desktop session names the theme " << QIcon::themeName().toStdString();
    for (int kind : {posix::iconFixed, posix::iconRemovable, posix::iconOptical}) {
        SCOPED_TRACE(kind);
        QIcon icon = vcl::qt::systemIcon(posix::kSmallDriveIcons, kind);
        // A theme's icon keeps the name it was found by; ours have none.
        EXPECT_FALSE(icon.name().isEmpty());
        QImage fallback = vcl::qt::fallbackDriveIcon(static_cast<posix::DriveIcon>(kind)).pixmap(16, 16).toImage();
        EXPECT_NE(icon.pixmap(16, 16).toImage(), fallback);
    }
    EXPECT_NE(QIcon::themeName(), QLatin1String("hicolor"));
}

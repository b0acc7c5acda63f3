// The system image lists of the Linux flavour: the icon theme's drive icons, looked up by
// their freedesktop names, with our own pictures where the theme has none.
#include "vcl/qt/SystemIcons.h"
#include "vcl/qt/FallbackIcons.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStyle>

#include <array>
#include <initializer_list>

namespace vcl::qt {

using platform::SystemImageListHandle;
using namespace platform::posix;

namespace {

const std::array<std::initializer_list<const char*>, driveIconCount> kThemeNames = {{
    {"drive-harddisk", "drive-harddisk-symbolic"},
    {"drive-removable-media", "media-removable", "drive-removable-media-symbolic"},
    {"drive-optical", "media-optical", "drive-optical-symbolic"},
    {"folder-remote", "network-server", "folder-remote-symbolic"},
    {"media-memory", "media-flash", "drive-harddisk-solidstate", "media-flash-symbolic",
     "drive-harddisk-solidstate-symbolic"},
}};

// A desktop session names its theme; Qt's offscreen and minimal platforms name none, and
// then QIcon::fromTheme finds nothing. Point Qt at the system's themes and pick one.
// "hicolor" is what Qt names on a bare X display: the fallback every theme inherits, with
// no drive icons, so each lookup there misses thousands of files and ends at our own icon.
void ensureIconTheme()
{
    static bool done = false;
    QString current = QIcon::themeName();
    if (done || (!current.isEmpty() && current != QLatin1String("hicolor")))
        return;
    done = true;
    QStringList paths = QIcon::themeSearchPaths();
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    for (const QString& dir : dataDirs.split(':', Qt::SkipEmptyParts)) {
        QString icons = dir + "/icons";
        if (!paths.contains(icons) && QFileInfo(icons).isDir())
            paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    for (const char* theme : {"Adwaita", "breeze", "hicolor"}) {
        for (const QString& path : paths) {
            if (QFileInfo::exists(path + "/" + theme + "/index.theme")) {
                QIcon::setThemeName(theme);
                return;
            }
        }
    }
}

QIcon themeIcon(DriveIcon kind)
{
    ensureIconTheme();
    for (const char* name : kThemeNames[kind]) {
        QIcon icon = QIcon::fromTheme(name);
        if (!icon.isNull())
            return icon;
    }
    return fallbackDriveIcon(kind);
}

bool isDriveList(SystemImageListHandle list)
{
    return list == kSmallDriveIcons || list == kLargeDriveIcons;
}

int styleMetric(QStyle::PixelMetric metric, int otherwise)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return otherwise;
    return QApplication::style()->pixelMetric(metric);
}

} // namespace

int desktopIconSize(platform::ShellIconSize size)
{
    return size == platform::ShellIconSize::Small ? styleMetric(QStyle::PM_SmallIconSize, 16)
                                                  : styleMetric(QStyle::PM_LargeIconSize, 32);
}

QIcon systemIcon(SystemImageListHandle list, int index)
{
    if (!isDriveList(list) || index < 0 || index >= driveIconCount)
        return {};
    // Looked up once per process: the theme does not change under a running program.
    static std::array<QIcon, driveIconCount> icons;
    if (icons[index].isNull())
        icons[index] = themeIcon(static_cast<DriveIcon>(index));
    return icons[index];
}

int systemIconSize(SystemImageListHandle list)
{
    if (list == kSmallDriveIcons)
        return desktopIconSize(platform::ShellIconSize::Small);
    if (list == kLargeDriveIcons)
        return desktopIconSize(platform::ShellIconSize::Large);
    return 0;
}

int systemIconCount(SystemImageListHandle list)
{
    return isDriveList(list) ? driveIconCount : 0;
}

} // namespace vcl::qt

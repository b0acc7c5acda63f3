// The system image lists of the Linux flavour: the icon theme's drive icons, looked up by
// their freedesktop names, with our own pictures where the theme has none.
#include "vcl/qt/SystemIcons.h"
#include "vcl/qt/FallbackIcons.h"
#include "vcl/qt/IconTheme.h"
#include "vcl/qt/Png.h"
#include "vcl/qt/Picture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <array>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <tuple>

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
// then no theme would be searched. Point Qt at the system's themes and pick one (the
// lookup below reads both back from Qt, as the rest of Qt sees them). "hicolor" is what
// Qt names on a bare X display: the fallback every theme inherits, with no drive icons.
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

IconThemes& iconThemes()
{
    static IconThemes themes(
        [] {
            std::vector<std::string> paths;
            for (const QString& path : QIcon::themeSearchPaths())
                if (!path.startsWith(QLatin1Char(':'))) // Qt's resources hold no drive icons
                    paths.push_back(QFile::encodeName(path).toStdString());
            return paths;
        }(),
        [](const std::string& svg) { return !QIcon(QFile::decodeName(svg.c_str())).pixmap(16, 16).isNull(); });
    return themes;
}

QPixmap pngPixmap(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    QImage image = toQImage(decodePng(bytes));
    return image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image));
}

// A theme's drive icon, its file found for each size and scale it is drawn at, and drawn
// as Qt draws its theme icons: the best fitting file, shrunk (never grown) to the size, in
// the style's look for the mode. PNGs are decoded by libpng (Qt's reader would load its
// image plugins first); an SVG is drawn by Qt.
class ThemeIconEngine : public QIconEngine {
public:
    ThemeIconEngine(std::string theme, std::string name)
        : m_theme(std::move(theme)),
          m_name(std::move(name))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        // `size` is in device pixels; the theme is asked at the scale rounded up, as Qt's
        // loader asks it (at 1.5, a 24-pixel picture is the 24-pixel folder's, not the 32's).
        int screenScale = std::max(1, int(std::ceil(scale)));
        QSize logical = size / qreal(screenScale);
        auto key = std::make_tuple(size.width(), size.height(), screenScale, int(mode));
        auto cached = m_pixmaps.find(key);
        if (cached != m_pixmaps.end())
            return cached->second;
        std::string file = iconThemes().find(m_theme, m_name, std::min(logical.width(), logical.height()), screenScale);
        QPixmap drawn;
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0) {
            drawn = QIcon(QFile::decodeName(file.c_str())).pixmap(size, 1.0, mode); // `size` is in device pixels
        } else if (!file.empty()) {
            drawn = pngPixmap(file);
            QSize fits = drawn.size();
            if (fits.width() > size.width() || fits.height() > size.height())
                fits.scale(size, Qt::KeepAspectRatio);
            if (!drawn.isNull() && fits != drawn.size())
                drawn = drawn.scaled(fits, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (!drawn.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance())) {
                QStyleOption option(0);
                option.palette = QGuiApplication::palette();
                drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
            }
        }
        return m_pixmaps.emplace(key, drawn).first->second;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }

    QString iconName() override { return QString::fromStdString(m_name); }
    bool isNull() override { return false; } // made only for a name the theme has
    QString key() const override { return QStringLiteral("ThemeIconEngine"); }
    QIconEngine* clone() const override { return new ThemeIconEngine(*this); }

private:
    ThemeIconEngine(const ThemeIconEngine&) = default;

    std::string m_theme;
    std::string m_name;
    std::map<std::tuple<int, int, int, int>, QPixmap> m_pixmaps;
};

QIcon themeIcon(DriveIcon kind)
{
    ensureIconTheme();
    std::string theme = QFile::encodeName(QIcon::themeName()).toStdString();
    for (const char* name : kThemeNames[kind]) {
        // A file of any size says the theme has the name; which one is drawn is chosen
        // for each size as it is drawn.
        if (!iconThemes().find(theme, name, 16, 1).empty())
            return QIcon(new ThemeIconEngine(theme, name));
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

#include "vcl/qt/Control.h"
#include "vcl/qt/FontConfiguration.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <cmath>

namespace vcl::qt {
namespace {

bool isFixedFace(const QString& name)
{
    static const QStringList fixed{"Courier New", "Courier", "Fixedsys", "Lucida Console", "Terminal"};
    return fixed.contains(name, Qt::CaseInsensitive);
}

QString firstPresent(const QStringList& names, QFontDatabase::SystemFont fallback)
{
    const QStringList families = QFontDatabase::families();
    for (const QString& name : names)
        if (families.contains(name, Qt::CaseInsensitive))
            return name;
    return QFontDatabase::systemFont(fallback).family();
}

// The platform's faces are rarely installed here. "Courier New" becomes the nearest
// fixed-pitch face (the metric-compatible Liberation Mono first). "MS Sans Serif" 8 is
// narrow: at its height the Arial-metric faces run 4 to 15 % wider and push captions past
// the widths the windows were laid out for; Carlito comes closest without passing them.
QString lookUpFamily(const QString& name)
{
    if (QFontDatabase::families().contains(name, Qt::CaseInsensitive))
        return name;
    if (isFixedFace(name))
        return firstPresent({"Liberation Mono", "Cousine", "DejaVu Sans Mono"}, QFontDatabase::FixedFont);
    return firstPresent({"Carlito", "Liberation Sans", "Arimo", "DejaVu Sans"}, QFontDatabase::GeneralFont);
}

// Each name is looked up once: every caption measured would otherwise list all of the
// system's families again. The program adds no faces while it runs.
QString familyFor(const QString& name)
{
    static QHash<QString, QString> known;
    auto found = known.constFind(name);
    if (found != known.constEnd())
        return *found;
    return *known.insert(name, lookUpFamily(name));
}

} // namespace

QFont toQFont(const TFontData& fontData)
{
    awaitFontConfiguration();
    QString name = toQString(fontData.Name);
    QFont font(familyFor(name));
    if (isFixedFace(name))
        font.setStyleHint(QFont::TypeWriter);
    else
        font.setStyleHint(QFont::SansSerif);
    font.setBold(fontData.Bold);
    // Advances as the face designs them, whatever hinting the desktop asks for: full
    // hinting rounds each glyph up and a caption gains a pixel every few letters.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    int height = fontData.Height == 0 ? -11 : fontData.Height;
    if (height < 0) {
        // Negative: the character height, which is Qt's pixel size.
        font.setPixelSize(std::max(1, scaled(-height)));
    } else {
        // Positive: the cell height, ascent plus descent.
        font.setPixelSize(100);
        double cell = QFontMetricsF(font).height();
        font.setPixelSize(std::max(1, int(std::lround(scaled(height) * 100.0 / cell))));
    }
    return font;
}

} // namespace vcl::qt

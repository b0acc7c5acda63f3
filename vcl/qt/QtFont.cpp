#include "vcl/qt/QtControl.h"

#include <QFontDatabase>
#include <QFontMetricsF>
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

// The platform's faces are rarely installed here: "MS Sans Serif" and the like become the
// nearest sans-serif face, "Courier New" the nearest fixed-pitch one (the metric-compatible
// Liberation faces first).
QString familyFor(const QString& name)
{
    if (QFontDatabase::families().contains(name, Qt::CaseInsensitive))
        return name;
    if (isFixedFace(name))
        return firstPresent({"Liberation Mono", "Cousine", "DejaVu Sans Mono"}, QFontDatabase::FixedFont);
    return firstPresent({"Liberation Sans", "Arimo", "DejaVu Sans"}, QFontDatabase::GeneralFont);
}

} // namespace

QFont toQFont(const TFontData& fontData)
{
    QString name = toQString(fontData.Name);
    QFont font(familyFor(name));
    if (isFixedFace(name))
        font.setStyleHint(QFont::TypeWriter);
    else
        font.setStyleHint(QFont::SansSerif);
    font.setBold(fontData.Bold);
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

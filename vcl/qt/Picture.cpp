#include "vcl/qt/Picture.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace vcl::qt {

namespace {

QImage fromPixels(int width, int height, const std::vector<std::uint32_t>& pixels)
{
    if (pixels.empty())
        return {};
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.data() + std::size_t(y) * std::size_t(width), width,
                    reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    return image;
}

} // namespace

QImage toQImage(const TPicture& picture)
{
    return fromPixels(picture.Width(), picture.Height(), picture.Pixels());
}

double deviceScale(const QWidget* widget)
{
    return scale() * (widget ? widget->devicePixelRatioF() : qGuiApp->devicePixelRatio());
}

QImage paintedImage(const TPicture& picture, const QWidget* widget)
{
    // The scale is asked first: the pixels of a scale not painted are never decoded.
    if (deviceScale(widget) >= 1.5 && picture.Has2x() && !picture.Pixels2x().empty())
        return fromPixels(2 * picture.Width(), 2 * picture.Height(), picture.Pixels2x());
    return toQImage(picture);
}

vcl::DecodedImage decodePngImage(std::span<const std::uint8_t> png)
{
    vcl::DecodedImage out;
    QImage image;
    if (png.empty() || !image.loadFromData(png.data(), int(png.size()), "PNG"))
        return out;
    image = image.convertToFormat(QImage::Format_ARGB32);
    out.width = image.width();
    out.height = image.height();
    out.pixels.resize(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::copy_n(row, out.width, out.pixels.data() + std::size_t(y) * std::size_t(out.width));
    }
    return out;
}

} // namespace vcl::qt

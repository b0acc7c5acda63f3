#include "vcl/qt/Picture.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>

namespace vcl::qt {

namespace {

// What a picture is painted with here, and whether it holds the 2x pixels.
struct PictureImage : vcl::PicturePeer {
    QImage image;
    bool twice = false;
};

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

QImage toQImage(const vcl::DecodedImage& decoded)
{
    return fromPixels(decoded.width, decoded.height, decoded.pixels);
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

const QImage& pictureImage(const TPicture& picture, const QWidget* widget)
{
    // The scale is asked first: the pixels of a scale not painted are never decoded.
    bool twice = deviceScale(widget) >= 1.5 && picture.Has2x() && !picture.Pixels2x().empty();
    // Only this back end makes the pictures' peers.
    auto made = std::static_pointer_cast<PictureImage>(picture.Native());
    if (!made || made->twice != twice) {
        made = std::make_shared<PictureImage>();
        made->image = paintedImage(picture, widget);
        made->twice = twice;
        picture.SetNative(made);
    }
    return made->image;
}

} // namespace vcl::qt

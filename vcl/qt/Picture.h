#pragma once
// Back-end header: pictures and icons as Qt images, at the screen's device scale.
#include "vcl/qt/Control.h"

#include <QIcon>
#include <QImage>
#include <span>

namespace vcl::qt {

QImage toQImage(const TPicture& picture);
// Device pixels per 96-dpi pixel where `widget` is shown.
double deviceScale(const QWidget* widget);
// What to paint for `picture` in its 1x rectangle: the 2x pixels at a scale of 1.5 or more.
QImage paintedImage(const TPicture& picture, const QWidget* widget);
// Each size is decoded when first asked for; setting the icon decodes none.
QIcon toQIcon(const TIcon& icon);
vcl::DecodedImage decodePngImage(std::span<const std::uint8_t> png);

} // namespace vcl::qt

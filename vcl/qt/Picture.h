#pragma once
// Back-end header: pictures as Qt images, at the screen's device scale.
#include "vcl/qt/Control.h"

#include <QImage>

namespace vcl::qt {

QImage toQImage(const TPicture& picture);
QImage toQImage(const vcl::DecodedImage& decoded);
// Device pixels per 96-dpi pixel where `widget` is shown.
double deviceScale(const QWidget* widget);
// What to paint for `picture` in its 1x rectangle: the 2x pixels at a scale of 1.5 or more.
QImage paintedImage(const TPicture& picture, const QWidget* widget);
// What `picture` is painted with where `widget` is shown, made once per scale and kept
// as the picture's peer.
const QImage& pictureImage(const TPicture& picture, const QWidget* widget);

} // namespace vcl::qt

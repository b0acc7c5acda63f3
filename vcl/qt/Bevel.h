#pragma once
// Back-end header: the platform's 3-D edges, as the panels and bevel frames draw them.
#include "vcl/Peer.h"

#include <QPainter>
#include <QPalette>
#include <QRect>

namespace vcl::qt {

// One pixel of a 3-D edge around `rect`, which shrinks by one on each side.
void drawEdge(QPainter& painter, QRect& rect, vcl::BevelCut cut, const QPalette& palette);

} // namespace vcl::qt

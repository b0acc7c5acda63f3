#pragma once
// Back-end header: window icons made from the sizes of a TIcon.
#include "vcl/Graphics.h"

#include <QIcon>

namespace vcl::qt {

// Each size is decoded when first asked for; setting the icon decodes none.
QIcon toQIcon(const TIcon& icon);

} // namespace vcl::qt

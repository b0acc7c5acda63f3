#pragma once
// Back-end header: where the desktop's style and the platform the windows were laid out
// for disagree on a measure that a layout relies on, the peers ask this proxy instead.
#include <QStyle>

namespace vcl::qt {

// The application's style with the platform's check box (a 13-pixel box, its caption 3
// pixels after it) and a drop-down list that opens below its field, never over it.
QStyle* classicStyle();

} // namespace vcl::qt

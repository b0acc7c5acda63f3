#pragma once
// Back-end header: what every Qt peer reports of the user's focus, key and double-click
// input, and a combo box's list dropping down; each through an event filter of its own.
#include "vcl/qt/Control.h"

namespace vcl::qt {

void reportInput(QWidget* widget, vcl::PeerHost& host);
void reportDropDown(QWidget* widget, vcl::PeerHost& host);

} // namespace vcl::qt

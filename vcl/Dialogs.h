#pragma once
// The warning message box: caption, text, warning icon, "&Yes" and "&No". The default
// button (mrYes or mrNo) answers Enter and has the focus; Escape and the close box answer
// No. Returns mrYes or mrNo.
#include "vcl/Types.h"

#include <string>

int WarningYesNo(const std::string& caption, const std::string& text, TModalResult defaultButton = mrYes);

#pragma once
// The warning message box: caption, text, warning icon, "&Yes" (default, Enter) and
// "&No" (Escape). Returns mrYes or mrNo.
#include "vcl/Types.h"

#include <string>

int WarningYesNo(const std::string& caption, const std::string& text);

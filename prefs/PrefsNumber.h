#pragma once
#include <string>

namespace prefs {

// The number a saved value's text stands for: decimal, or hexadecimal after "$" or (in
// a text of more than two characters) after "0x"/"0X"; an optional sign first. Text that
// is not a whole 32-bit number gives 0.
int prefsNumber(const std::string& text);

} // namespace prefs

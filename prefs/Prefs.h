#pragma once
// The preference store: the category choice, kept between runs in the current user's
// registry under "Software\Vantmoor\Brushwick", one text value "0" or "1" per row of the
// category table, named by the row's key.
#include "engine/Categories.h"

#include <array>

class TCheckBox;

namespace prefs {

// The main window's sixteen check boxes, CheckBox1 first: the box of table row n is
// boxes[n - 1].
using CategoryBoxes = std::array<TCheckBox*, engine::CategoryCount>;

// The key's path from the current user's root (HKEY_CURRENT_USER).
extern const char* const KeyPath;

// Sets each box from its saved value, in table order: checked when the value's text is
// the number 1, unchecked when it is another number, no number, or missing (so is every
// box when there is no key; reading never creates it). A value that is not text stops
// the load at its row with ERegistryException "Invalid data type for '<name>'"; rows
// before it are loaded, the rest are left as they were. A registry that cannot be used at
// all (a hive file that is damaged or no regular file) stops it at the first row with
// UnreadableChoice and, after a blank line, the registry's notice (which names the file
// and why).
void readprefs(const CategoryBoxes& boxes);

extern const char* const UnreadableChoice;

// Saves each box, in table order, as "1" or "0", creating the key and its parents when
// missing. Raises ERegistryException "Failed to create key Software\Vantmoor\Brushwick" or
// "Failed to set data for '<name>'", stopping at that row. A key that exists but cannot
// be opened is skipped without a message.
void writeprefs(const CategoryBoxes& boxes);

} // namespace prefs

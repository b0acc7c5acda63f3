#pragma once
// The native half of drive_combo_shot: opening the list and taking the picture are the
// back end's own business.
#include "controls/Win32Cmb.h"
#include "vcl/Forms.h"

#include <memory>
#include <string>

// Puts drives of every kind in place for the picture (real ones where the system can
// make them on demand); they go when the returned object does.
std::shared_ptr<void> showEveryDriveKind();

// Drops the list of `combo` down, lets it paint, and saves the form with the open list
// at `path` (PNG with Qt, BMP on Windows). False when the picture could not be taken.
bool saveOpenDropDown(TDriveCombo& combo, const std::string& path);

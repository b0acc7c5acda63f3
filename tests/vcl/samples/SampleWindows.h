#pragma once
// Sample windows built with the class library, laid out like the program's windows, so that
// a person can look at each control kind on each back end (tools/screenshot).
#include "vcl/Vcl.h"

#include <string>
#include <vector>

struct SampleWindow {
    std::string name;
    TForm* form = nullptr;
};

// Builds every sample (all hidden).
std::vector<SampleWindow> buildSampleWindows();

// Back-end part: draws a shown form's window to a PNG. False when this back end leaves
// the picture to an outside tool (Win32 under wine: ImageMagick's import).
bool grabWindowToPng(TCustomForm& form, const std::string& path);
// The same for the next modal box (a message box) to come up: drawn once it is up, then
// closed. False when the back end leaves it to an outside tool.
bool grabNextBoxToPng(const std::string& path);

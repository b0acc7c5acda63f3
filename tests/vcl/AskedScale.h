#pragma once
// The screen scale a run of the tests asks the system for, from the settings the build's
// high-DPI runs use: wine's LogPixels through the wrapper (BRUSHWICK_WINE_DPI), Qt's
// QT_FONT_DPI and QT_SCALE_FACTOR. A run that asks for a scale checks that it got it, so
// that a setting that did not take fails rather than tests 96 dpi a second time.
#include <cstdlib>

inline double askedScale()
{
    double scale = 1.0;
    if (const char* dpi = std::getenv("BRUSHWICK_WINE_DPI"))
        scale *= std::atof(dpi) / 96.0;
    if (const char* dpi = std::getenv("QT_FONT_DPI"))
        scale *= std::atof(dpi) / 96.0;
    if (const char* factor = std::getenv("QT_SCALE_FACTOR"))
        scale *= std::atof(factor);
    return scale;
}

/*
 * Turns a TColor into a COLORREF or a shared brush, with the caller's fallback standing in for
 * clDefault.
 */
#include "vcl/win32/Colors.h"

#include <map>

namespace vcl::win32 {

COLORREF toColorRef(TColor color, COLORREF fallback)
{
    if (color == clDefault)
        return fallback;
    if (IsSystemColor(color))
        return GetSysColor(int(color & 0xFF));
    return COLORREF(color & 0x00FFFFFF);
}

HBRUSH sharedBrush(TColor color, TColor fallback)
{
    // Replaced before the system test, since the fallback may itself be a system colour, as
    // clBtnFace is.
    if (color == clDefault)
        color = fallback;
    if (IsSystemColor(color))
        return GetSysColorBrush(int(color & 0xFF));
    // Later calls get the same handle back, so callers must not delete it.
    static std::map<TColor, HBRUSH> brushes;
    auto known = brushes.find(color);
    if (known != brushes.end())
        return known->second;
    HBRUSH brush = CreateSolidBrush(COLORREF(color & 0x00FFFFFF));
    brushes[color] = brush;
    return brush;
}

} // namespace vcl::win32

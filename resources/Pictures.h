#pragma once
// The program's pictures, embedded in the program as PNG files: the same bytes on both
// flavours, made from the sources in resources/art by resources/make-pictures.
//
// Names: "banner", "drive", "report", "wait", "logo", "icon" at 96 dots per inch, each with
// a twice as large "NAME@2x"; the program icon's sizes as "icon-16" ... "icon-256".

#include <cstdint>
#include <span>
#include <string_view>

namespace resources {

// The PNG bytes of an embedded picture ("banner", "banner@2x", "icon-48", ...); empty if none.
std::span<const std::uint8_t> picture(std::string_view name);

} // namespace resources

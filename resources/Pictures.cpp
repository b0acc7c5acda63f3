/*
 * Finds an embedded picture by its exact name, scanning the table in order, and returns a view of
 * its bytes, not a copy.
 */
#include "resources/Pictures.h"

#include "resources/EmbeddedPictures.h"

#include <algorithm>

namespace resources {

std::span<const std::uint8_t> picture(std::string_view name)
{
    const auto all = embedded::pictures();
    const auto found = std::ranges::find(all, name, &embedded::Picture::name);
    if (found == all.end())
        return {};
    return found->png;
}

} // namespace resources

/*
 * Fills pictures and icons with PNG data looked up by name; a name without data is skipped,
 * leaving the target as it was.
 */
#include "app/Artwork.h"

#include "resources/Pictures.h"

#include <string>

namespace app {

void loadArtwork(TPicture& picture, std::string_view name)
{
    auto png = resources::picture(name);
    if (png.empty())
        return;
    // For "drive" the second lookup is "drive@2x".
    picture.LoadFromPng(png, resources::picture(std::string(name) + "@2x"));
}

void loadProgramIcon(TIcon& icon)
{
    for (const char* size : {"icon-16", "icon-24", "icon-32", "icon-48", "icon-64", "icon-128", "icon-256"}) {
        auto png = resources::picture(size);
        if (!png.empty())
            icon.AddPng(png);
    }
}

} // namespace app

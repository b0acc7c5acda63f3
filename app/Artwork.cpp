#include "app/Artwork.h"

namespace app {

void loadArtwork(TPicture&, std::string_view)
{
}

} // namespace app

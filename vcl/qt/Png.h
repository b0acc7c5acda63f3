#pragma once
// Back-end header: PNG pictures decoded by libpng.
#include "vcl/Peer.h"

#include <cstdint>
#include <span>

namespace vcl::qt {

vcl::DecodedImage decodePng(std::span<const std::uint8_t> png);

} // namespace vcl::qt

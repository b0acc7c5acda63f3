#pragma once
// PNG pictures decoded by the Windows Imaging Component, which every Windows and wine has.
#include "vcl/Peer.h"

namespace vcl::win32 {

DecodedImage decodePng(std::span<const std::uint8_t> png);

} // namespace vcl::win32

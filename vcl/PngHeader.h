#pragma once
// The size a PNG picture declares in its header (IHDR), read without decoding it.
#include <cstdint>
#include <span>

namespace vcl {

// False unless `png` begins with the PNG signature and a sound IHDR chunk (its CRC, a
// size of at least one pixel each way, a known depth for its colour type).
bool pngHeaderSize(std::span<const std::uint8_t> png, int& width, int& height);

} // namespace vcl

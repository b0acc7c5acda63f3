/*
 * Checks the fixed 33 bytes at the start of a PNG from the outside in: length, signature, chunk
 * length and type, CRC, then the values themselves. The two sizes are written only after the last
 * test, so a failed call leaves the caller's variables as they were.
 */
#include "vcl/PngHeader.h"

namespace vcl {

namespace {

std::uint32_t bigEndian(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

bool knownDepth(unsigned colourType, unsigned depth)
{
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

} // namespace

bool pngHeaderSize(std::span<const std::uint8_t> png, int& width, int& height)
{
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the IHDR chunk: length 13, type, 13 bytes of data, CRC.
    if (png.size() < 8 + 4 + 4 + 13 + 4)
        return false;
    const std::uint8_t* p = png.data();
    for (int i = 0; i < 8; ++i)
        if (p[i] != signature[i])
            return false;
    const std::uint8_t* chunk = p + 8;
    if (bigEndian(chunk) != 13 || chunk[4] != 'I' || chunk[5] != 'H' || chunk[6] != 'D' || chunk[7] != 'R')
        return false;
    // The CRC covers the type and the data but not the length field: 17 bytes from chunk + 4,
    // compared with the value stored at chunk + 21.
    if (crc32(chunk + 4, 4 + 13) != bigEndian(chunk + 8 + 13))
        return false;
    const std::uint32_t w = bigEndian(chunk + 8), h = bigEndian(chunk + 12);
    // The upper limit keeps the conversions to int below in range.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu || !knownDepth(chunk[17], chunk[16]))
        return false;
    width = int(w);
    height = int(h);
    return true;
}

} // namespace vcl

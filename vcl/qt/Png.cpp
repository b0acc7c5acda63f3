#include "vcl/qt/Png.h"

#include <png.h>

#include <bit>
#include <cstring>
#include <vector>

namespace vcl::qt {

namespace {

// PNG is decoded by libpng directly: Qt's image reader would look through every image
// format plugin (and load some) before the first picture, even when told the format.
// Like Qt's reader (and the Win32 one), no gamma or colour profile is applied.
struct PngInput {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

void readPngBytes(png_structp png, png_bytep into, png_size_t count)
{
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (count > input->bytes.size() - input->at)
        png_error(png, "truncated");
    std::memcpy(into, input->bytes.data() + input->at, count);
    input->at += count;
}

void ignorePngWarning(png_structp, png_const_charp) {}

[[noreturn]] void failPng(png_structp png, png_const_charp)
{
    png_longjmp(png, 1); // back into readPngInto, which says the picture did not decode
}

// libpng reports errors by longjmp back into this function: nothing in its own frame may
// need a destructor; the pixels and row pointers live in the caller's objects.
bool readPngInto(png_structp png, png_infop info, PngInput& input, vcl::DecodedImage& out, std::vector<png_bytep>& rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &input, readPngBytes);
    png_set_user_limits(png, 16384, 16384);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_scale_16(png); // rounded, as Qt makes 8 bits of 16
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // 0xAARRGGBB in memory: B, G, R, A on a little-endian machine, A, R, G, B on a big one.
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
        png_set_swap_alpha(png);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (width == 0 || height == 0 || png_get_rowbytes(png, info) != png_size_t(width) * 4)
        return false;
    out.pixels.resize(std::size_t(width) * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(out.pixels.data() + std::size_t(y) * width);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    out.width = int(width);
    out.height = int(height);
    return true;
}

bool decodeWithLibpng(std::span<const std::uint8_t> bytes, vcl::DecodedImage& out)
{
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignorePngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    bool decoded = false;
    if (info) {
        PngInput input{bytes};
        std::vector<png_bytep> rows;
        decoded = readPngInto(png, info, input, out, rows);
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return decoded;
}

} // namespace

vcl::DecodedImage decodePng(std::span<const std::uint8_t> png)
{
    vcl::DecodedImage out;
    if (!decodeWithLibpng(png, out))
        out = {};
    return out;
}

} // namespace vcl::qt

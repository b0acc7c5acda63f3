/*
 * Computes sample pictures pixel by pixel as 32-bit ARGB values, stored row by row, and moves each
 * finished buffer into the caller's TPicture. Nothing is read from disk, so a picture depends only
 * on the size asked for.
 */
#include "SamplePictures.h"

#include <algorithm>
#include <cmath>

namespace {

// Channels are not masked, so each must be 0 to 255: argb(255, 20, 100, 200) gives 0xFF1464C8.
std::uint32_t argb(int a, int r, int g, int b)
{
    return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

} // namespace

void paintBanner(TPicture& picture, int width, int height)
{
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Runs from 40 at the left edge to 200 at the right; max keeps a width of 1 from
            // dividing by zero.
            int shade = 40 + 160 * x / std::max(1, width - 1);
            bool stripe = ((x + y) / 6) % 2 == 0 && y > height / 3 && y < 2 * height / 3;
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = stripe ? argb(255, 250, 250, 250)
                                                                                  : argb(255, 20, shade / 2, shade);
        }
    picture.Assign(width, height, std::move(pixels));
}

void paintDrive(TPicture& picture, int size)
{
    // A drive: a grey box with a green light, on a transparent ground.
    std::vector<std::uint32_t> pixels(std::size_t(size) * std::size_t(size), 0);
    // For size 32 the box covers rows 10 to 22 and columns 3 to 28, with the light at columns 21
    // to 24, rows 16 to 18.
    int top = size / 3, bottom = 2 * size / 3 + 2;
    for (int y = top; y < bottom; ++y)
        for (int x = 3; x < size - 3; ++x) {
            bool edge = y == top || y == bottom - 1 || x == 3 || x == size - 4;
            bool light = x > size - 12 && x < size - 7 && y > bottom - 8 && y < bottom - 4;
            pixels[std::size_t(y) * std::size_t(size) + std::size_t(x)] = light  ? argb(255, 40, 220, 60)
                                                                          : edge ? argb(255, 70, 70, 70)
                                                                                 : argb(255, 190, 190, 195);
        }
    picture.Assign(size, size, std::move(pixels));
}

// Every picture the windows use is embedded, is a whole PNG file, and has the size the
// windows were laid out for; its @2x is exactly twice as wide and twice as high.
#include "resources/Pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace {

// Joins four bytes with the most significant first, the order PNG uses for its numbers: 00 00 01
// 04 gives 260. The index is not checked here, so the caller must know that at + 3 lies inside the
// data.
std::uint32_t bigEndian(std::span<const std::uint8_t> png, std::size_t at)
{
    return std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 | std::uint32_t(png[at + 2]) << 8
           | std::uint32_t(png[at + 3]);
}

// The CRC that PNG chunks carry, worked out bit by bit without a table. The register starts as all
// ones and is inverted at the end; both are part of the definition, so leaving out either gives a
// different sum.
std::uint32_t crc32(std::span<const std::uint8_t> bytes)
{
    std::uint32_t crc = 0xffffffffu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in just when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const Size&) const = default;
};

// GoogleTest finds this by the argument's type and prints a failed comparison as "260 x 40" rather
// than as raw bytes.
void PrintTo(const Size& size, std::ostream* out)
{
    *out << size.width << " x " << size.height;
}

// Checks that `png` is a PNG file from its signature to its IEND chunk, every chunk whole
// and its CRC right, with the IHDR first; returns the IHDR's width and height.
Size checkedPngSize(std::span<const std::uint8_t> png)
{
    static constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Size size;
    // The least a PNG can be is 45 bytes: 8 of signature, an IHDR of 12 + 13 and an empty IEND of
    // 12. Testing the length first keeps the comparison, and the reads at bytes 16 to 23 below,
    // inside the data.
    if (png.size() < 8 + 25 + 12 || !std::equal(signature.begin(), signature.end(), png.begin())) {
        ADD_FAILURE() << "no PNG signature";
        return size;
    }
    std::size_t at = 8;
    bool first = true;
    // A chunk is 4 bytes of length, 4 of type, the data and 4 of CRC, so 12 bytes must be left
    // even for an empty one.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = bigEndian(png, at);
        // The loop condition keeps this difference from going below zero, and a length near the
        // 32-bit limit is compared as it stands, without a sum that could wrap.
        if (length > png.size() - at - 12) {
            ADD_FAILURE() << "a chunk runs past the end at byte " << at;
            return size;
        }
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the 4 added to the length.
        const auto typeAndData = png.subspan(at + 4, 4 + length);
        const std::string type(typeAndData.begin(), typeAndData.begin() + 4);
        EXPECT_EQ(bigEndian(png, at + 8 + length), crc32(typeAndData)) << "CRC of " << type;
        if (first) {
            EXPECT_EQ(type, "IHDR");
            EXPECT_EQ(length, 13u);
            // The first chunk starts at byte 8 and its data at 16, where IHDR holds the width,
            // then the height.
            size = {bigEndian(png, 16), bigEndian(png, 20)};
            first = false;
        }
        at += 12 + length;
        if (type == "IEND") {
            EXPECT_EQ(at, png.size()) << "bytes after IEND";
            return size;
        }
    }
    ADD_FAILURE() << "no IEND chunk";
    return size;
}

struct Contracted {
    const char* name;
    Size size;
};

// The pictures the windows show, at 96 dots per inch.
constexpr Contracted pictures[] = {
    {"banner", {260, 40}}, {"drive", {32, 32}}, {"report", {32, 32}},
    {"wait", {240, 50}},   {"logo", {120, 64}}, {"icon", {32, 32}},
};

class PictureTest : public testing::TestWithParam<Contracted> {};

TEST_P(PictureTest, IsAPngOfItsSize)
{
    const auto png = resources::picture(GetParam().name);
    // Stops here so that a missing picture is reported as missing and not as one with a bad
    // signature.
    ASSERT_FALSE(png.empty()) << GetParam().name << " is not embedded";
    EXPECT_EQ(checkedPngSize(png), GetParam().size);
}

TEST_P(PictureTest, TwiceAsLargeAt2x)
{
    const auto png = resources::picture(std::string(GetParam().name) + "@2x");
    ASSERT_FALSE(png.empty()) << GetParam().name << "@2x is not embedded";
    const Size twice{GetParam().size.width * 2, GetParam().size.height * 2};
    EXPECT_EQ(checkedPngSize(png), twice);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureTest, testing::ValuesIn(pictures),
                         [](const auto& info) { return std::string(info.param.name); });

class IconSizeTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(IconSizeTest, IsASquarePngOfItsSize)
{
    const std::string name = "icon-" + std::to_string(GetParam());
    const auto png = resources::picture(name);
    ASSERT_FALSE(png.empty()) << name << " is not embedded";
    // The extra parentheses keep the macro from taking the comma inside the braces as one between
    // its arguments.
    EXPECT_EQ(checkedPngSize(png), (Size{GetParam(), GetParam()}));
}

INSTANTIATE_TEST_SUITE_P(Icons, IconSizeTest, testing::Values(16u, 24u, 32u, 48u, 64u, 128u, 256u),
                         [](const auto& info) { return std::to_string(info.param); });

// The lookup must match the whole name: another case, a file extension, a scale or size that is
// not there and a longer name that starts with a real one all give nothing.
TEST(PictureLookup, AnUnknownNameHasNoBytes)
{
    for (const char* name : {"", "banner@3x", "Banner", "banner.png", "icon-20", "bannerx"})
        EXPECT_TRUE(resources::picture(name).empty()) << name;
}

} // namespace

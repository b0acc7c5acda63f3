// Windows: a program that links the class library carries the program icon as its main
// icon resource (id 1), once, with the five sizes of brushwick.ico, each a 32-bit image with
// transparency, and the system makes an icon of each size from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>

#include <windows.h>

namespace {

#pragma pack(push, 2)
// Packed to 2 bytes, an entry takes 14, as it is stored in the resource. Default alignment would
// pad it to 16, and each entry after the first would be read from the wrong place.
struct GroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
struct GroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

// Looks in the running program itself, as the module is null. The bytes belong to the loaded
// module and must not be freed. When the resource is not found the result is null and `size` is
// left as it was.
const std::uint8_t* resourceBytes(const wchar_t* name, const wchar_t* type, DWORD* size = nullptr)
{
    HRSRC found = FindResourceW(nullptr, name, type);
    if (!found)
        return nullptr;
    if (size)
        *size = SizeofResource(nullptr, found);
    return static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found)));
}

// The icon images of the group `name`, by their size in pixels (256 is stored as 0).
std::map<int, GroupEntry> groupEntries(const wchar_t* name)
{
    std::map<int, GroupEntry> entries;
    DWORD size = 0;
    const std::uint8_t* bytes = resourceBytes(name, RT_GROUP_ICON, &size);
    if (!bytes || size < sizeof(GroupHeader))
        return entries;
    GroupHeader header;
    std::memcpy(&header, bytes, sizeof header);
    // Type 1 means icons. The length is checked against the count before an entry is read: five
    // entries need 6 + 5 * 14 = 76 bytes. A group that fails gives an empty map, which the tests
    // then report.
    if (header.type != 1 || size < sizeof header + header.count * sizeof(GroupEntry))
        return entries;
    for (WORD i = 0; i < header.count; ++i) {
        GroupEntry entry;
        std::memcpy(&entry, bytes + sizeof header + i * sizeof entry, sizeof entry);
        // Keyed by width alone, so a second entry of the same width would replace the first.
        entries[entry.width ? entry.width : 256] = entry;
    }
    return entries;
}

std::set<int> sizesOf(const std::map<int, GroupEntry>& entries)
{
    std::set<int> sizes;
    for (const auto& [size, entry] : entries)
        sizes.insert(size);
    return sizes;
}

const std::set<int> icoSizes{16, 24, 32, 48, 256};

TEST(MainIcon, IdOneHoldsTheFiveSizes)
{
    EXPECT_EQ(sizesOf(groupEntries(MAKEINTRESOURCEW(1))), icoSizes);
}

// Called once for each resource name. `counter` carries the address of the caller's int, and
// returning TRUE keeps the enumeration going.
BOOL CALLBACK countResource(HMODULE, LPCWSTR, LPWSTR, LONG_PTR counter)
{
    ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

// With no resource of the type the callback is not called, so the count stays 0.
int resourceCount(const wchar_t* type)
{
    int found = 0;
    EnumResourceNamesW(nullptr, type, countResource, reinterpret_cast<LONG_PTR>(&found));
    return found;
}

// Each copy of the group costs the file all five images again.
TEST(MainIcon, TheIconIsStoredOnce)
{
    // One group and five images are expected; a second copy with images of its own would give 2
    // and 10.
    EXPECT_EQ(resourceCount(RT_GROUP_ICON), 1);
    EXPECT_EQ(resourceCount(RT_ICON), int(icoSizes.size()));
}

class MainIconSizeTest : public testing::TestWithParam<int> {};

TEST_P(MainIconSizeTest, ImageIsThirtyTwoBitsOfItsSize)
{
    const int size = GetParam();
    const auto entries = groupEntries(MAKEINTRESOURCEW(1));
    const auto entry = entries.find(size);
    // The iterator is dereferenced below, so a size that is not in the group must end the test
    // here.
    ASSERT_NE(entry, entries.end());
    DWORD bytes = 0;
    // The group holds only descriptions; the pixels are in a separate RT_ICON resource, found by
    // the id in the entry.
    const std::uint8_t* image = resourceBytes(MAKEINTRESOURCEW(entry->second.id), RT_ICON, &bytes);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(bytes, entry->second.bytes);
    // The header is 40 bytes long, so this also covers the signature and the PNG bytes up to 25
    // that are read below.
    ASSERT_GE(bytes, sizeof(BITMAPINFOHEADER));
    static constexpr std::uint8_t pngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Windows takes an icon image either as a PNG file or as a bitmap without its file header, so
    // both forms are accepted and each is checked by its own header.
    if (std::memcmp(image, pngSignature, sizeof pngSignature) == 0) {
        // A PNG image: its IHDR gives the size (bytes 16 to 23), colour type 6 is RGBA.
        auto word = [image](int at) {
            return std::uint32_t(image[at]) << 24 | std::uint32_t(image[at + 1]) << 16
                   | std::uint32_t(image[at + 2]) << 8 | image[at + 3];
        };
        EXPECT_EQ(word(16), std::uint32_t(size));
        EXPECT_EQ(word(20), std::uint32_t(size));
        EXPECT_EQ(image[25], 6) << "not RGBA";
    } else {
        BITMAPINFOHEADER info;
        std::memcpy(&info, image, sizeof info);
        EXPECT_EQ(info.biWidth, size);
        // In an icon, the bitmap's height counts the colour rows and the mask rows together: 96
        // for an image of 48.
        EXPECT_EQ(info.biHeight, 2 * size) << "the colour image and its mask";
        EXPECT_EQ(info.biBitCount, 32) << "no alpha channel";
    }
}

TEST_P(MainIconSizeTest, LoadsAsAnIconOfItsSize)
{
    const int size = GetParam();
    // Asking for an exact size makes the system choose and decode an image from the group. Loaded
    // without LR_SHARED, the icon is ours to destroy.
    HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    // GetIconInfo makes new bitmaps for the colours and the mask; both must be deleted here, apart
    // from the icon.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    EXPECT_TRUE(GetObjectW(info.hbmColor, sizeof colour, &colour));
    EXPECT_EQ(colour.bmWidth, size);
    EXPECT_EQ(colour.bmHeight, size);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainIconSizeTest, testing::ValuesIn(icoSizes),
                         [](const auto& info) { return std::to_string(info.param); });

} // namespace

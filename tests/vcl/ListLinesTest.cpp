// The list box's line store sorts by keys of eight folded bytes at a time; its order must be
// exactly that of a stable sort with compareFoldedAscii, in every way two lines can meet at
// a key's edge: one ending inside a key, a NUL against a key's padding, a letter against
// the signs just beside A to Z, bytes above 0x7F, equal lines in another case, a line longer
// than a block of the arena. The comparison path (the Win32 order) is held to the same.
#include "vcl/ListLines.h"
#include "vcl/Peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

std::vector<std::string> trickyLines()
{
    std::vector<std::string> lines = {
        "",
        "a",
        "A",
        "a\0"s,
        "a\0\0"s,
        "ab",
        "abcdefg",
        "abcdefgh",    // exactly one key
        "ABCDEFGH",    // the same, another case: stays in the order of adding
        "abcdefgh\0"s, // a NUL just past a key's end against the shorter line
        "abcdefghi",
        "abcdefgH\0i"s,
        "@",
        "[",
        "`",
        "{", // the signs around A-Z and a-z
        "Z",
        "z",
        "_x",
        "^",
        "\x80",
        "\xFF",
        "\xC3\xA9t\xC3\xA9",
        "\xC3\x89T\xC3\x89",
        "C:\\dir\\file.tmp",
        "c:\\DIR\\FILE.TMP",
        "C:\\dir\\file.tmp" + std::string(54, ' ') + " 16 bytes",
        "C:\\dir\\file.tmp" + std::string(54, ' ') + " 2 bytes",
        "C:\\dir.old\\a.tmp",
        "C:\\dir\\sub\\a.tmp",
        std::string(127, 'x'), // the length's last one-byte value, and the first two-byte one
        std::string(128, 'x'),
        std::string(128, 'X'),
        std::string(3 << 20, 'y'), // longer than a block of the arena
        std::string(3 << 20, 'y') + "a",
        "y",
    };
    return lines;
}

// Many short lines over a small alphabet: nearly every pair shares a stretch and meets at
// a key's edge somewhere. With `folders`, each line starts with one of a few paths that
// agree on many bytes and part within a key, as a report's lines do.
std::vector<std::string> randomLines(std::size_t count, unsigned seed, bool folders = false)
{
    const char alphabet[] = {'a', 'A', 'b', 'B', '\0', '_', 'Z', '[', '\x7F', '\xFF', ' '};
    const char* prefixes[] = {"C:\\top1\\dir0042\\", "c:\\TOP1\\dir0042\\x", "C:\\top1\\dir0043\\",
                              "C:\\top1\\dir00420\\", "C:\\top1\\dir0042"};
    std::mt19937 random(seed);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < count; ++i) {
        std::string line(random() % 20, 'a');
        for (char& c : line)
            c = alphabet[random() % sizeof alphabet];
        lines.push_back(folders ? prefixes[random() % std::size(prefixes)] + line : line);
    }
    return lines;
}

std::vector<std::string> expectedOrder(std::vector<std::string> lines)
{
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return vcl::compareFoldedAscii(a, b) < 0; });
    return lines;
}

std::vector<std::string> contents(const vcl::ListLines& store)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < store.size(); ++i)
        out.emplace_back(store[i]);
    return out;
}

// Adds `first`, sorts, adds `second`, sorts again: the second sort merges into the first.
std::vector<std::string> sortedInTwoBatches(const std::vector<std::string>& first,
                                            const std::vector<std::string>& second, bool foldedAscii)
{
    vcl::ListLines store;
    auto compare = [](std::string_view a, std::string_view b) { return vcl::compareFoldedAscii(a, b); };
    for (const std::string& line : first)
        store.add(line);
    store.sortIn(0, foldedAscii, compare);
    std::size_t sorted = store.size();
    for (const std::string& line : second)
        store.add(line);
    store.sortIn(sorted, foldedAscii, compare);
    return contents(store);
}

struct Batches {
    const char* name;
    std::size_t first;    // lines added before the first sort; the rest come after it
    std::size_t random;   // random lines added after the tricky ones
    bool folders = false; // the random lines start with a few long shared paths
};

void PrintTo(const Batches& b, std::ostream* os)
{
    *os << b.name;
}

class ListLinesOrder : public ::testing::TestWithParam<std::tuple<Batches, bool>> {};

TEST_P(ListLinesOrder, IsThatOfAStableSortWithTheFoldedCompare)
{
    auto [batches, foldedAscii] = GetParam();
    std::vector<std::string> all = trickyLines();
    std::vector<std::string> more = randomLines(batches.random, 7, batches.folders);
    all.insert(all.end(), more.begin(), more.end());
    // A reversed copy too, so that every pair meets in both orders of adding.
    std::vector<std::string> reversed(all.rbegin(), all.rend());
    all.insert(all.end(), reversed.begin(), reversed.end());
    std::size_t cut = std::min(batches.first, all.size());
    std::vector<std::string> first(all.begin(), all.begin() + std::ptrdiff_t(cut));
    std::vector<std::string> second(all.begin() + std::ptrdiff_t(cut), all.end());

    std::vector<std::string> got = sortedInTwoBatches(first, second, foldedAscii);
    std::vector<std::string> want = expectedOrder(all);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        ASSERT_EQ(got[i], want[i]) << "line " << i << " of " << want.size();
}

INSTANTIATE_TEST_SUITE_P(
    Batches, ListLinesOrder,
    ::testing::Combine(::testing::Values(Batches{"AllAtOnce", 0, 3000},
                                         Batches{"HalfThenHalf", 3037, 3000}, // merged a line at a time
                                         Batches{"ManyThenAFew", 6050, 3000}, // each found by halving
                                         Batches{"TrickyOnlyAtOnce", 0, 0}, Batches{"FoldersAllAtOnce", 0, 3000, true},
                                         Batches{"FoldersHalfThenHalf", 3037, 3000, true}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "ByKeys" : "ByCompare");
    });

TEST(ListLines, LinesThatAllStartAlikeSortFromWhereTheyPart)
{
    // All in a few folders of one drive: the keys are read again from where the lines part.
    std::vector<std::string> lines = randomLines(3000, 11, true);
    std::vector<std::string> reversed(lines.rbegin(), lines.rend());
    lines.insert(lines.end(), reversed.begin(), reversed.end());
    EXPECT_EQ(sortedInTwoBatches(lines, {}, true), expectedOrder(lines));
}

TEST(ListLines, EveryByteInEveryPlaceOfAKeyFoldsAsTheCompare)
{
    // Each of the 256 values at each of a key's eight places, against its neighbours
    // in case and value: whole keys are folded eight bytes at once.
    std::vector<std::string> lines;
    for (int at = 0; at < 8; ++at)
        for (int b = 0; b < 256; ++b)
            for (const char* around : {"aaaaaaaaa", "ZZZZZZZZZ", "@@@@@@@@@"}) {
                std::string line = around;
                line[std::size_t(at)] = char(b);
                lines.push_back(line);
            }
    std::vector<std::string> reversed(lines.rbegin(), lines.rend());
    lines.insert(lines.end(), reversed.begin(), reversed.end());
    EXPECT_EQ(sortedInTwoBatches(lines, {}, true), expectedOrder(lines));
}

TEST(ListLines, KeepsEveryByteAndEmptiesForGood)
{
    vcl::ListLines store;
    for (const std::string& line : trickyLines())
        store.add(line);
    EXPECT_EQ(contents(store), trickyLines());
    store.clear();
    EXPECT_EQ(store.size(), 0u);
    store.add("again");
    EXPECT_EQ(contents(store), std::vector<std::string>{"again"});
}

} // namespace

#pragma once
// The list box's lines: their bytes side by side in large blocks (one arena, no heap block
// per line), and their order as one array of positions. A million report lines cost little
// more than their text, and sorting them reads keys from an array instead of chasing a
// pointer per compare.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace vcl {

class ListLines {
public:
    using Compare = std::function<int(std::string_view, std::string_view)>;

    void add(std::string_view text);
    void clear();
    std::size_t size() const { return m_order.size(); }
    std::string_view operator[](std::size_t index) const { return textAt(m_order[index]); }

    // Sorts the lines from `from` on and merges them into the ordered ones before it. Equal
    // lines keep the order they were added in, so the result is that of a stable sort by
    // `compare` over all the lines in the order of adding. With `foldedAscii` the order is
    // vcl::compareFoldedAscii's, taken eight folded bytes at a time, and `compare` unused.
    void sortIn(std::size_t from, bool foldedAscii, const Compare& compare);

private:
    // A line's place: block number, offset in it and length, so ascending in the order of
    // adding. A line of LongLength bytes or more has a block of its own, its length first.
    using Position = std::uint64_t;
    static constexpr int OffsetBits = 20;
    static constexpr int LengthBits = 20;
    static constexpr std::size_t BlockSize = std::size_t(1) << OffsetBits;
    static constexpr std::size_t LongLength = (std::size_t(1) << LengthBits) - 1;

    const char* bytesAt(Position at) const;
    std::string_view textAt(Position at) const;
    void sortFolded(std::size_t from);

    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };
    std::vector<Block> m_blocks;
    std::size_t m_used = 0; // bytes taken in the last block
    std::vector<Position> m_order;
};

} // namespace vcl

#include "vcl/ListLines.h"

#include <algorithm>
#include <cstring>

namespace vcl {

namespace {

// A line's length before its bytes, seven bits a byte: one byte for a report line.
std::size_t lengthBytes(std::size_t n)
{
    std::size_t bytes = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++bytes;
    }
    return bytes;
}

// The sort key of eight bytes of a line: A to Z folded to lower case, the first byte
// highest, so that comparing keys as numbers compares the bytes as compareFoldedAscii does.
std::uint64_t foldedKey(const char* p, std::size_t take)
{
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < take; ++i) {
        auto c = static_cast<unsigned char>(p[i]);
        key = key << 8 | (c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    return take == 8 ? key : take == 0 ? 0 : key << (8 * (8 - take));
}

// One line in the sort, as one number: four folded bytes of it from the current depth, how
// many of the four are the line's own (a line that ends within them sorts before a longer
// one with the same bytes, as a shorter text does), and its index in the sorted range. So a
// compare is one of integers, and a million lines take 8 MB beside their text.
using KeyEntry = std::uint64_t;
constexpr int KeyBytes = 4;
constexpr int IndexBits = 29;
constexpr std::uint64_t IndexMask = (std::uint64_t(1) << IndexBits) - 1;
constexpr std::ptrdiff_t Ahead = 8;  // lines a read is asked for before it is needed

std::uint32_t indexOf(KeyEntry e) { return std::uint32_t(e & IndexMask); }
std::uint64_t keyOf(KeyEntry e) { return e >> IndexBits; }  // the bytes and how many are the line's
bool endsWithin(KeyEntry e) { return ((e >> IndexBits) & 7) < KeyBytes; }

// Merges the sorted lines from `from` on into the sorted ones before them. A few lines into
// many (a second sweep into a full report) each find their place by halving, and one pass
// then moves the rest: far fewer texts are read than by a merge that compares every line.
template <class Position, class Less>
void mergeTail(std::vector<Position>& order, std::size_t from, Less less)
{
    auto begin = order.begin(), middle = begin + std::ptrdiff_t(from);
    std::size_t tail = order.size() - from;
    if (tail * 32 >= from) {
        std::inplace_merge(begin, middle, order.end(), less);
        return;
    }
    std::vector<Position> moved(middle, order.end());
    std::vector<std::size_t> place(tail);
    auto low = begin;
    for (std::size_t j = 0; j < tail; ++j) {
        low = std::upper_bound(low, middle, moved[j], less);
        place[j] = std::size_t(low - begin);
    }
    std::size_t write = order.size(), readEnd = from;
    for (std::size_t j = tail; j-- > 0;) {
        std::move_backward(begin + std::ptrdiff_t(place[j]), begin + std::ptrdiff_t(readEnd),
                           begin + std::ptrdiff_t(write));
        write -= readEnd - place[j];
        readEnd = place[j];
        order[--write] = moved[j];
    }
}

} // namespace

void ListLines::add(std::string_view text)
{
    std::size_t need = lengthBytes(text.size()) + text.size();
    if (m_blocks.empty() || BlockSize - m_used < need) {
        // A line longer than a block gets one of its own, which then counts as full.
        std::size_t size = std::max(BlockSize, need);
        m_blocks.push_back({std::unique_ptr<char[]>(new char[size]), size});
        m_used = 0;
    }
    Block& block = m_blocks.back();
    char* p = block.bytes.get() + m_used;
    m_order.push_back(Position(m_blocks.size() - 1) << OffsetBits | m_used);
    for (std::size_t n = text.size();; n >>= 7) {
        *p++ = static_cast<char>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0));
        if (n < 0x80)
            break;
    }
    if (!text.empty())
        std::memcpy(p, text.data(), text.size());
    m_used = need > BlockSize ? BlockSize : m_used + need;
}

void ListLines::clear()
{
    m_blocks.clear();
    m_used = 0;
    m_order.clear();
    m_order.shrink_to_fit();
}

const char* ListLines::bytesAt(Position at) const
{
    return m_blocks[std::size_t(at >> OffsetBits)].bytes.get() + (at & (BlockSize - 1));
}

std::string_view ListLines::textAt(Position at) const
{
    const char* p = bytesAt(at);
    std::size_t n = 0;
    for (int shift = 0;; shift += 7) {
        auto c = static_cast<unsigned char>(*p++);
        n |= std::size_t(c & 0x7F) << shift;
        if (!(c & 0x80))
            break;
    }
    return {p, n};
}

void ListLines::sortIn(std::size_t from, bool foldedAscii, const Compare& compare)
{
    if (from >= m_order.size())
        return;
    auto middle = m_order.begin() + std::ptrdiff_t(from);
    if (foldedAscii && m_order.size() - from <= IndexMask) {
        sortFolded(from);
        auto less = [this](Position a, Position b) {
            std::string_view x = textAt(a), y = textAt(b);
            std::size_t n = std::min(x.size(), y.size());
            for (std::size_t i = 0; i < n; i += 8) {
                std::size_t take = std::min<std::size_t>(8, n - i);
                std::uint64_t kx = foldedKey(x.data() + i, take), ky = foldedKey(y.data() + i, take);
                if (kx != ky)
                    return kx < ky;
            }
            return x.size() != y.size() ? x.size() < y.size() : a < b;
        };
        mergeTail(m_order, from, less);
        return;
    }
    // Positions ascend in the order of adding: the last word between equal lines.
    auto less = [this, &compare](Position a, Position b) {
        int order = compare(textAt(a), textAt(b));
        return order != 0 ? order < 0 : a < b;
    };
    std::sort(middle, m_order.end(), less);
    mergeTail(m_order, from, less);
}

// Sorts by eight folded bytes at a time: the keys of the range at one depth are sorted as
// numbers, then each run of equal keys again at the next depth, so compares read a small
// array and a line's text is read once per depth its run reaches.
void ListLines::sortFolded(std::size_t from)
{
    std::size_t n = m_order.size() - from;
    std::unique_ptr<KeyEntry[]> entries(new KeyEntry[n]);
    for (std::size_t i = 0; i < n; ++i)
        entries[i] = i;
    const Position* tail = m_order.data() + from;

    std::function<void(KeyEntry*, KeyEntry*, std::size_t)> sortRun = [&](KeyEntry* begin, KeyEntry* end,
                                                                          std::size_t depth) {
        for (;;) {
            if (end - begin < 2)
                return;
            // The texts of a run lie anywhere in the arena once the run has been sorted at
            // a lower depth: asked for ahead, their reads overlap instead of stalling in turn.
            for (KeyEntry* e = begin; e != end; ++e) {
                if (end - e > 2 * Ahead)
                    __builtin_prefetch(&tail[indexOf(e[2 * Ahead])]);
                if (end - e > Ahead)
                    __builtin_prefetch(bytesAt(tail[indexOf(e[Ahead])]));
                std::uint32_t index = indexOf(*e);
                std::string_view text = textAt(tail[index]);
                std::size_t take = text.size() > depth ? std::min<std::size_t>(KeyBytes, text.size() - depth) : 0;
                std::uint64_t bytes = foldedKey(text.data() + std::min(depth, text.size()), take) >> 32;
                *e = (bytes << 3 | take) << IndexBits | index;
            }
            std::uint64_t first = keyOf(*begin);
            bool allSame = std::all_of(begin + 1, end, [first](KeyEntry e) { return keyOf(e) == first; });
            if (allSame && !endsWithin(*begin)) {
                depth += KeyBytes;  // a shared stretch: on to the next bytes
                continue;
            }
            std::sort(begin, end);  // equal lines end up in the order of adding
            for (KeyEntry* run = begin; run != end;) {
                KeyEntry* next = run + 1;
                while (next != end && keyOf(*next) == keyOf(*run))
                    ++next;
                if (next - run > 1 && !endsWithin(*run))
                    sortRun(run, next, depth + KeyBytes);
                run = next;
            }
            return;
        }
    };
    sortRun(entries.get(), entries.get() + n, 0);

    // The positions in their new order, through the entries' room (no second array).
    for (std::size_t i = 0; i < n; ++i)
        entries[i] = tail[indexOf(entries[i])];
    for (std::size_t i = 0; i < n; ++i)
        m_order[from + i] = entries[i];
}

} // namespace vcl

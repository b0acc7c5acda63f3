#include "vcl/ListLines.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vcl {

namespace {

// Eight bytes in memory order as a number whose highest byte is the first.
std::uint64_t fromFirstByte(std::uint64_t bytes)
{
    if constexpr (std::endian::native == std::endian::little)
        return __builtin_bswap64(bytes);
    else
        return bytes;
}

// Eight bytes of a line as a sort key: A to Z folded to lower case, the first byte highest,
// so that comparing keys as numbers compares the bytes as compareFoldedAscii does. All
// eight at once: a byte is a capital when it is below 0x80, at least 'A' and not past
// 'Z'; each test sets the byte's top bit, and 0x80 >> 2 is the case bit.
inline std::uint64_t foldedWord(const char* p)
{
    constexpr std::uint64_t Ones = 0x0101010101010101ull, Tops = 0x8080808080808080ull;
    std::uint64_t bytes;
    std::memcpy(&bytes, p, 8);
    std::uint64_t low = bytes & ~Tops;
    std::uint64_t capital = (low + (0x80 - 'A') * Ones) & ~(low + (0x80 - 'Z' - 1) * Ones) & ~bytes & Tops;
    return fromFirstByte(bytes | capital >> 2);
}

// The key of the `take` (at most eight) bytes at p, padded with zero bytes.
inline std::uint64_t foldedKey(const char* p, std::size_t take)
{
    if (take == 8)
        return foldedWord(p);
    char padded[8] = {};
    std::memcpy(padded, p, take);
    return foldedWord(padded);
}

// One line in the sort: eight folded bytes of it from the current depth and, above its
// index in the sorted range, how many of the eight are the line's own (a line that ends
// within them sorts before a longer one with the same bytes, as a shorter text does).
// Twelve bytes: a million of them stay small beside their lines.
#pragma pack(push, 4)
struct KeyEntry {
    std::uint64_t key;
    std::uint32_t slot; // taken << IndexBits | index
};
#pragma pack(pop)
constexpr int KeyBytes = 8;
constexpr int IndexBits = 28;
constexpr std::uint32_t IndexMask = (std::uint32_t(1) << IndexBits) - 1;
constexpr std::ptrdiff_t Ahead = 8; // lines a read is asked for before it is needed

std::uint32_t indexOf(const KeyEntry& e)
{
    return e.slot & IndexMask;
}
std::uint32_t takenOf(const KeyEntry& e)
{
    return e.slot >> IndexBits;
}
bool endsWithin(const KeyEntry& e)
{
    return takenOf(e) < KeyBytes;
}
bool sameKey(const KeyEntry& a, const KeyEntry& b)
{
    return a.key == b.key && takenOf(a) == takenOf(b);
}
bool entryLess(const KeyEntry& a, const KeyEntry& b)
{
    return a.key != b.key ? a.key < b.key : a.slot < b.slot;
}

// Digit `level` of an entry's key: its eight bytes from the first, then how many are taken.
constexpr int Digits = KeyBytes + 1;
unsigned digitOf(const KeyEntry& e, int level)
{
    return level < KeyBytes ? unsigned(e.key >> (8 * (KeyBytes - 1 - level))) & 0xFF : takenOf(e);
}

// The first digit where keys differ, from the OR of their XORs against one of them and
// the same for their taken counts; Digits when they are all alike.
int differingDigit(std::uint64_t bytes, std::uint32_t taken)
{
    if (bytes != 0)
        return __builtin_clzll(bytes) / 8;
    return taken != 0 ? KeyBytes : Digits;
}

// The first digit from `level` on where the entries' keys are not all alike; Digits when
// they are alike from there to the end.
int firstDifference(const KeyEntry* begin, const KeyEntry* end, int level)
{
    std::uint64_t bytes = 0;
    std::uint32_t taken = 0;
    for (const KeyEntry* e = begin + 1; e < end; ++e) {
        bytes |= e->key ^ begin->key;
        taken |= takenOf(*e) ^ takenOf(*begin);
    }
    return std::max(level, differingDigit(bytes, taken));
}

// Orders entries by their keys, a digit at a time from `level` on, in place: the buckets
// of one digit are counted, then each entry is swapped straight into its bucket. Entries
// with equal keys end up in any order among themselves; a small range, where counting
// would cost more, is sorted whole, index and all.
void partitionByKey(KeyEntry* begin, KeyEntry* end, int level)
{
    for (;;) {
        std::ptrdiff_t n = end - begin;
        if (n <= 512) {
            std::sort(begin, end, entryLess);
            return;
        }
        // Four tallies in turn: runs of one digit (a path's shared folders) would otherwise
        // wait on the last increment of the same counter.
        std::uint32_t tally[4][256] = {};
        KeyEntry* e = begin;
        for (; end - e >= 4; e += 4) {
            ++tally[0][digitOf(e[0], level)];
            ++tally[1][digitOf(e[1], level)];
            ++tally[2][digitOf(e[2], level)];
            ++tally[3][digitOf(e[3], level)];
        }
        for (; e != end; ++e)
            ++tally[0][digitOf(*e, level)];
        std::size_t count[256];
        for (int b = 0; b < 256; ++b)
            count[b] = std::size_t(tally[0][b]) + tally[1][b] + tally[2][b] + tally[3][b];
        if (count[digitOf(*begin, level)] == std::size_t(n)) {
            // One bucket: straight on to the first digit where the keys differ, found in
            // one pass, not a count per shared digit (paths share long stretches).
            level = firstDifference(begin, end, level + 1);
            if (level == Digits)
                return;
            continue;
        }
        KeyEntry* head[256];
        KeyEntry* tail[256];
        KeyEntry* at = begin;
        for (int b = 0; b < 256; ++b) {
            head[b] = at;
            at += count[b];
            tail[b] = at;
        }
        for (unsigned b = 0; b < 256; ++b)
            while (head[b] != tail[b]) {
                KeyEntry e = *head[b];
                unsigned to = digitOf(e, level);
                while (to != b) {
                    std::swap(e, *head[to]++);
                    to = digitOf(e, level);
                }
                *head[b]++ = e;
            }
        if (level + 1 < Digits) {
            KeyEntry* from = begin;
            for (int b = 0; b < 256; ++b) {
                KeyEntry* to = from + count[b];
                if (count[b] > 1)
                    partitionByKey(from, to, level + 1);
                from = to;
            }
        }
        return;
    }
}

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
    // A line of a block's size or more goes alone into a block of its own, its length
    // before it; every other line's length is in its position.
    bool own = text.size() >= LongLength;
    std::size_t need = own ? sizeof(std::uint64_t) + text.size() : text.size();
    if (own || m_blocks.empty() || BlockSize - m_used < need) {
        std::size_t size = std::max(BlockSize, need);
        m_blocks.push_back({std::unique_ptr<char[]>(new char[size]), size});
        m_used = 0;
    }
    char* p = m_blocks.back().bytes.get() + m_used;
    m_order.push_back(Position(m_blocks.size() - 1) << (OffsetBits + LengthBits) | Position(m_used) << LengthBits
                      | (own ? LongLength : text.size()));
    if (own) {
        std::uint64_t length = text.size();
        std::memcpy(p, &length, sizeof length);
        p += sizeof length;
    }
    if (!text.empty())
        std::memcpy(p, text.data(), text.size());
    m_used = own ? BlockSize : m_used + need;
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
    return m_blocks[std::size_t(at >> (OffsetBits + LengthBits))].bytes.get() + ((at >> LengthBits) & (BlockSize - 1));
}

std::string_view ListLines::textAt(Position at) const
{
    const char* p = bytesAt(at);
    std::size_t n = std::size_t(at & LongLength);
    if (n == LongLength) {
        std::uint64_t length;
        std::memcpy(&length, p, sizeof length);
        return {p + sizeof length, std::size_t(length)};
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
        entries[i].slot = std::uint32_t(i);
    const Position* tail = m_order.data() + from;

    bool inOrder = true; // the entries still in the order of adding (nothing partitioned yet)
    std::function<void(KeyEntry*, KeyEntry*, std::size_t)> sortRun = [&](KeyEntry* begin, KeyEntry* end,
                                                                         std::size_t depth) {
        for (;;) {
            if (end - begin < 2)
                return;
            // The texts of a run lie anywhere in the arena once the run has been sorted at
            // a lower depth: asked for ahead, their reads overlap instead of stalling in turn.
            // Filling the keys also finds the first digit where they differ.
            std::uint64_t firstKey = 0, bytes = 0;
            std::uint32_t firstTaken = 0, taken = 0;
            for (KeyEntry* e = begin; e != end; ++e) {
                if (end - e > 2 * Ahead)
                    __builtin_prefetch(&tail[indexOf(e[2 * Ahead])]);
                if (end - e > Ahead)
                    __builtin_prefetch(bytesAt(tail[indexOf(e[Ahead])]));
                std::uint32_t index = indexOf(*e);
                std::string_view text = textAt(tail[index]);
                std::size_t take = text.size() > depth ? std::min<std::size_t>(KeyBytes, text.size() - depth) : 0;
                e->key = foldedKey(text.data() + std::min(depth, text.size()), take);
                e->slot = std::uint32_t(take) << IndexBits | index;
                if (e == begin) {
                    firstKey = e->key;
                    firstTaken = std::uint32_t(take);
                }
                bytes |= e->key ^ firstKey;
                taken |= std::uint32_t(take) ^ firstTaken;
            }
            int level = differingDigit(bytes, taken);
            if (level == Digits && !endsWithin(*begin)) {
                depth += KeyBytes; // a shared stretch: on to the next bytes
                continue;
            }
            if (inOrder && level > 0 && level < KeyBytes) {
                // Still in the order of adding, so read straight through once more: keys
                // from where the lines part hold eight bytes that tell them apart.
                depth += std::size_t(level);
                inOrder = false;
                continue;
            }
            inOrder = false;
            if (level < Digits)
                partitionByKey(begin, end, level);
            for (KeyEntry* run = begin; run != end;) {
                KeyEntry* next = run + 1;
                while (next != end && sameKey(*next, *run))
                    ++next;
                if (next - run > 1) {
                    if (endsWithin(*run))
                        std::sort(run, next, entryLess); // equal lines: in the order of adding
                    else
                        sortRun(run, next, depth + KeyBytes);
                }
                run = next;
            }
            return;
        }
    };
    sortRun(entries.get(), entries.get() + n, 0);

    // The positions in their new order, through the keys' room (no second array).
    for (std::size_t i = 0; i < n; ++i)
        entries[i].key = tail[indexOf(entries[i])];
    for (std::size_t i = 0; i < n; ++i)
        m_order[from + i] = entries[i].key;
}

} // namespace vcl

#include "engine/Categories.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine {

using K = FileCategory::Kind;

const std::array<FileCategory, CategoryCount> Categories = {{
    {1, "*.bak", K::Extension, "bak"},
    {2, "*.bkp", K::Extension, "bkp"},
    {3, "*.bk~", K::Extension, "bk~"},
    {4, "*.old", K::Extension, "old"},
    {5, "*.tmp", K::Extension, "tmp"},
    {6, "*.$$$", K::Extension, "$$$"},
    {7, "*.txt", K::Extension, "txt"},
    {8, "*.nfo", K::Extension, "nfo"},
    {9, "*.diz", K::Extension, "diz"},
    {10, "*.me", K::Extension, "me"},
    {11, "*.moi", K::Extension, "moi"},
    {12, "*.swp (except win386.swp)", K::Extension, "swp"},
    {13, "read.*", K::BaseName, "read"},
    {14, "readme.*", K::BaseName, "readme"},
    {15, "lisez.*", K::BaseName, "lisez"},
    {16, "lisezmoi.*", K::BaseName, "lisezmoi"},
}};

namespace {
// Row 12 spares the swap file of the old Windows 386 enhanced mode.
constexpr std::string_view SparedSwapBase = "win386";
constexpr int SwapRow = 12;

// takes() runs for every listed file. A part of up to eight bytes is held as one word,
// lower-cased at once, and compared with each key of its kind as a word: file names hold
// no NUL byte, so the zeros above a short part cannot make two different texts equal. A
// part whose length no key of its kind has is not looked at. Against a plain loop over
// the sixteen rows (lower-case both parts, compare each key) bench/run showed this pays:
// on tmpfs, 200,000 files, the medians of three runs of nine rounds each, the walk with
// nothing matching took 1.06 against 1.13 times the bare walker, and the 10 % sweep 0.99
// against 1.09 times the bare walker with sizes: 6 to 9 % of the engine's time.
// Nor is a part looked at whose first byte begins no key of its kind, in either case:
// most names are turned away there by one load, before their word is made (one folder
// of 200,000 on tmpfs walked in 1.05 against 1.06 times the bare walker, three runs).
constexpr std::size_t WordBytes = 8;
constexpr std::uint64_t Ones = 0x0101010101010101ull;

inline std::uint64_t loweredWord(std::string_view text) // text.size() <= WordBytes
{
    // Two loads that may overlap, whatever the length: no branch per byte.
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::uint64_t w = 0;
    if (n >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, s, 4);
        std::memcpy(&last, s + n - 4, 4);
        w = first | std::uint64_t(last) << (8 * (n - 4));
    } else if (n > 0) {
        w = s[0] | std::uint64_t(s[n / 2]) << (8 * (n / 2)) | std::uint64_t(s[n - 1]) << (8 * (n - 1));
    }
    // A to Z, eight bytes at once: 0x20 is added where a byte lies in 0x41..0x5A.
    std::uint64_t low7 = w & (0x7F * Ones);
    std::uint64_t atLeastA = low7 + (0x80 - 'A') * Ones;
    std::uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * Ones;
    std::uint64_t upper = (atLeastA ^ pastZ) & ~w & (0x80 * Ones);
    return w | (upper >> 2);
}

// The keys of one kind in a small open-addressed table: a part is one probe or two away
// from knowing that no key is its own.
constexpr std::size_t Slots = 64;

struct Slot {
    std::uint64_t word = 0;
    int position = 0; // 0: empty
};

struct Keys {
    std::array<Slot, Slots> slots{};
    std::uint64_t lengths = 0;             // bit n: some key has n bytes
    std::array<std::uint64_t, 4> firsts{}; // bit b: some key begins with byte b
};

inline bool hasBit(const std::array<std::uint64_t, 4>& bits, unsigned char b)
{
    return (bits[b >> 6] >> (b & 63)) & 1;
}

inline void setBit(std::array<std::uint64_t, 4>& bits, unsigned char b)
{
    bits[b >> 6] |= std::uint64_t(1) << (b & 63);
}

inline std::size_t slotOf(std::uint64_t word)
{
    return static_cast<std::size_t>((word * 0x9E3779B97F4A7C15ull) >> 58); // 0..63
}

struct Table {
    Keys extensions, bases;
};

// Rows with the same key would follow each other along the probe, in table order.
const Table KeyTable = [] {
    Table t;
    for (const FileCategory& row : Categories) {
        Keys& keys = row.kind == K::Extension ? t.extensions : t.bases;
        if (row.key.empty() || row.key.size() > WordBytes)
            std::abort(); // every key of the table fits in a word (and so no empty part is looked at)
        std::uint64_t word = loweredWord(row.key);
        std::size_t i = slotOf(word);
        while (keys.slots[i].position != 0)
            i = (i + 1) % Slots;
        keys.slots[i] = {word, row.position};
        keys.lengths |= std::uint64_t(1) << row.key.size();
        const auto first = static_cast<unsigned char>(row.key[0]);
        setBit(keys.firsts, first);
        if (first >= 'a' && first <= 'z')
            setBit(keys.firsts, static_cast<unsigned char>(first - 'a' + 'A'));
        else if (first >= 'A' && first <= 'Z')
            setBit(keys.firsts, static_cast<unsigned char>(first - 'A' + 'a'));
    }
    return t;
}();

const std::uint64_t SparedSwapWord = loweredWord(SparedSwapBase);

bool isSparedSwap(std::string_view base)
{
    return base.size() == SparedSwapBase.size() && loweredWord(base) == SparedSwapWord;
}

inline bool anyRow(std::string_view extension, std::string_view base, const CategorySelection& selection)
{
    // The answer does not hang on the order in which the rows are tried.
    for (int kind = 0; kind < 2; ++kind) {
        const Keys& keys = kind == 0 ? KeyTable.extensions : KeyTable.bases;
        std::string_view part = kind == 0 ? extension : base;
        if (part.size() > WordBytes || !((keys.lengths >> part.size()) & 1)
            || !hasBit(keys.firsts, static_cast<unsigned char>(part[0])))
            continue;
        std::uint64_t word = loweredWord(part);
        for (std::size_t i = slotOf(word); keys.slots[i].position != 0; i = (i + 1) % Slots) {
            const Slot& slot = keys.slots[i];
            if (slot.word != word)
                continue;
            if (slot.position == SwapRow && isSparedSwap(base))
                continue;
            if (selection.isSelected(slot.position))
                return true;
        }
    }
    return false;
}
} // namespace

bool cutName(std::string_view name, NameParts& parts)
{
    const void* dot = std::memchr(name.data(), '.', name.size());
    if (!dot)
        return false;
    std::size_t at = static_cast<const char*>(dot) - name.data();
    parts.base = name.substr(0, at);
    parts.extension = name.substr(at + 1);
    return true;
}

void lowerAscii(std::string_view text, char* out)
{
    for (char c : text)
        *out++ = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool check(std::string_view extension, std::string_view base, const CategorySelection& selection)
{
    // The condition is tried before the flag: the answer is the same, and the selection
    // (a check box behind it) is asked only for a row that could match.
    return anyRow(extension, base, selection);
}

bool takes(std::string_view name, const CategorySelection& selection)
{
    const void* dot = std::memchr(name.data(), '.', name.size());
    if (!dot)
        return false;
    std::size_t at = static_cast<std::size_t>(static_cast<const char*>(dot) - name.data());
    return anyRow(name.substr(at + 1), name.substr(0, at), selection);
}

} // namespace engine

#include "engine/Categories.h"

#include <cstdint>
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

// takes() runs for every listed file: a key and a part of up to eight bytes are each held
// as one word, lower-cased on the way in, and compared at once. File names hold no NUL
// byte, so the zeros above a short part cannot make two different texts equal.
constexpr std::size_t WordBytes = 8;

struct Word {
    std::uint64_t bits = 0;
    bool fits = false;
};

inline char lowered(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline Word loweredWord(std::string_view text)
{
    Word w;
    if (text.size() > WordBytes)
        return w;
    for (std::size_t i = 0; i < text.size(); ++i)
        w.bits |= std::uint64_t(static_cast<unsigned char>(lowered(text[i]))) << (8 * i);
    w.fits = true;
    return w;
}

// A part against a key too long for a word, blind to case.
bool sameLong(std::string_view part, std::string_view key)
{
    if (part.size() != key.size())
        return false;
    for (std::size_t i = 0; i < part.size(); ++i)
        if (lowered(part[i]) != key[i])
            return false;
    return true;
}

struct PackedRow {
    const FileCategory* row;
    Word key;
};

const std::array<PackedRow, CategoryCount> PackedRows = [] {
    std::array<PackedRow, CategoryCount> packed{};
    for (std::size_t i = 0; i < CategoryCount; ++i)
        packed[i] = {&Categories[i], loweredWord(Categories[i].key)};
    return packed;
}();

const Word SparedSwapWord = loweredWord(SparedSwapBase);

// The rows in table order; parts may be in any case.
bool anyRow(std::string_view extension, std::string_view base, const CategorySelection& selection)
{
    const Word extensionWord = loweredWord(extension), baseWord = loweredWord(base);
    for (const PackedRow& p : PackedRows) {
        bool isExtension = p.row->kind == K::Extension;
        const Word& part = isExtension ? extensionWord : baseWord;
        if (p.key.fits ? !(part.fits && part.bits == p.key.bits)
                       : !sameLong(isExtension ? extension : base, p.row->key))
            continue;
        if (p.row->position == SwapRow && baseWord.fits && baseWord.bits == SparedSwapWord.bits)
            continue;
        if (selection.isSelected(p.row->position))
            return true;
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
    NameParts parts;
    return cutName(name, parts) && anyRow(parts.extension, parts.base, selection);
}

} // namespace engine

#include "engine/Categories.h"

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
    for (const FileCategory& row : Categories) {
        std::string_view part = row.kind == K::Extension ? extension : base;
        if (part != row.key)
            continue;
        if (row.position == SwapRow && base == SparedSwapBase)
            continue;
        if (selection.isSelected(row.position))
            return true;
    }
    return false;
}

} // namespace engine

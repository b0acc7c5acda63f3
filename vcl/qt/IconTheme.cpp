/*
 * Turns an icon name, a size and a scale into a path by probing the disk. The search calls itself
 * for the inherited themes, and each theme's index is parsed when the search first reaches it,
 * then kept for the life of the object. Later changes to an index therefore go unseen, whereas the
 * image files are looked for anew in each search. Failure is an empty string or an empty container
 * throughout.
 */
#include "vcl/qt/IconTheme.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace vcl::qt {

namespace {

// stat follows symbolic links, so a link to a regular file counts, while a dangling one fails the
// call and gives false.
bool isFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The result is a view into the caller's text and must not outlive it. Dropping "\r" lets an index
// with CRLF line ends read like any other.
std::string_view trimmed(std::string_view text)
{
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Empty items are dropped: "16x16/apps, ,22x22/apps," gives two.
std::vector<std::string> listOf(std::string_view value)
{
    std::vector<std::string> items;
    while (!value.empty()) {
        std::size_t comma = value.find(',');
        std::string_view item = trimmed(value.substr(0, comma));
        if (!item.empty())
            items.emplace_back(item);
        if (comma == std::string_view::npos)
            break;
        value.remove_prefix(comma + 1);
    }
    return items;
}

int numberOr(const std::map<std::string, std::string>& keys, const char* key, int otherwise)
{
    auto found = keys.find(key);
    if (found == keys.end())
        return otherwise;
    char* end = nullptr;
    long value = std::strtol(found->second.c_str(), &end, 10);
    // With no leading digits strtol leaves `end` at the start, so "abc" gives `otherwise`, while
    // "48px" gives 48 and "-5" is raised to 0.
    return end == found->second.c_str() ? otherwise : int(std::clamp(value, 0L, long(INT_MAX / 64)));
}

// The index's groups and their keys; localised keys ("Name[de]") are kept as written.
using Index = std::map<std::string, std::map<std::string, std::string>>;

Index readIndex(const std::string& path)
{
    Index index;
    std::ifstream file(path);
    std::string line;
    // Points into `index`; std::map nodes stay put when other groups are added. Null until the
    // first header, so keys before it are dropped.
    std::map<std::string, std::string>* group = nullptr;
    while (std::getline(file, line)) {
        std::string_view text = trimmed(line);
        if (text.empty() || text.front() == '#')
            continue;
        // A lone "[" fails the second test, so the text has at least two characters here and
        // size() - 2 cannot wrap round. A group that appears twice is merged, the later value of a
        // key winning.
        if (text.front() == '[' && text.back() == ']') {
            group = &index[std::string(text.substr(1, text.size() - 2))];
            continue;
        }
        std::size_t equals = text.find('=');
        if (group && equals != std::string_view::npos)
            (*group)[std::string(trimmed(text.substr(0, equals)))] = std::string(trimmed(text.substr(equals + 1)));
    }
    return index;
}

} // namespace

IconThemes::IconThemes(std::vector<std::string> searchPaths, std::function<bool(const std::string&)> svgDrawable)
    : m_searchPaths(std::move(searchPaths)),
      m_svgDrawable(std::move(svgDrawable))
{
}

const IconThemes::Theme& IconThemes::theme(const std::string& name)
{
    auto known = m_themes.find(name);
    if (known != m_themes.end())
        return known->second;
    // Entered before anything is read, so a theme that is not found is remembered too. The
    // returned reference stays good while further themes are added, which findIn relies on.
    Theme& theme = m_themes[name];
    std::string indexPath;
    for (const std::string& base : m_searchPaths) {
        std::string folder = base + "/" + name;
        if (isFolder(folder))
            theme.contentDirs.push_back(folder);
        // The first index in search order describes the theme; the folders under the other search
        // paths still add their images.
        if (indexPath.empty() && isFile(folder + "/index.theme"))
            indexPath = folder + "/index.theme";
    }
    if (indexPath.empty())
        return theme;
    theme.valid = true;
    Index index = readIndex(indexPath);
    std::map<std::string, std::string>& head = index["Icon Theme"];
    theme.parents = listOf(head["Inherits"]);
    if (name != "hicolor" && std::find(theme.parents.begin(), theme.parents.end(), "hicolor") == theme.parents.end())
        theme.parents.push_back("hicolor");
    std::vector<std::string> folders = listOf(head["Directories"]);
    for (std::string& scaled : listOf(head["ScaledDirectories"]))
        folders.push_back(std::move(scaled));
    for (const std::string& folder : folders) {
        auto keys = index.find(folder);
        if (keys == index.end() || !keys->second.count("Size"))
            continue; // a directory without a size is not one of icons
        Directory dir;
        dir.path = folder;
        dir.size = numberOr(keys->second, "Size", 0);
        dir.scale = std::max(1, numberOr(keys->second, "Scale", 1));
        dir.minSize = numberOr(keys->second, "MinSize", dir.size);
        dir.maxSize = numberOr(keys->second, "MaxSize", dir.size);
        dir.threshold = numberOr(keys->second, "Threshold", 2);
        // A missing or unknown type falls through to Threshold.
        const std::string& type = keys->second["Type"];
        dir.type = type == "Fixed" ? SizeType::Fixed : type == "Scalable" ? SizeType::Scalable : SizeType::Threshold;
        theme.directories.push_back(std::move(dir));
    }
    return theme;
}

bool IconThemes::svgUsable(const std::string& svg)
{
    // The first SVG's answer stands for all later ones; an empty function counts as no.
    if (m_svg < 0)
        m_svg = m_svgDrawable && m_svgDrawable(svg) ? 1 : 0;
    return m_svg == 1;
}

std::string IconThemes::fileIn(const std::string& folder, std::string_view name)
{
    std::string stem = folder + "/";
    stem += name;
    if (isFile(stem + ".png"))
        return stem + ".png";
    if (isFile(stem + ".svg") && svgUsable(stem + ".svg"))
        return stem + ".svg";
    return {};
}

std::string IconThemes::find(const std::string& themeName, std::string_view name, int size, int scale)
{
    if (name.empty() || size <= 0)
        return {};
    std::vector<std::string> visited;
    return findIn(themeName.empty() ? std::string("hicolor") : themeName, name, size, std::max(1, scale), visited);
}

std::string IconThemes::findIn(const std::string& themeName, std::string_view name, int size, int scale,
                               std::vector<std::string>& visited)
{
    // The list is shared by the whole recursion, so themes that inherit each other end the search
    // instead of looping.
    visited.push_back(themeName);
    const Theme& found = theme(themeName);
    // A theme without an index is read as hicolor, as Qt reads it.
    const Theme& current = found.valid || themeName == "hicolor" ? found : theme("hicolor");
    const int wanted = size * scale;
    // For "drive-harddisk-usb" this tries "drive-harddisk" and then "drive" in this theme; a
    // parent starts again from the full name.
    for (std::string_view candidate = name;;) {
        std::string closest;
        int closestDistance = INT_MAX;
        for (const std::string& content : current.contentDirs) {
            for (const Directory& dir : current.directories) {
                std::string file = fileIn(content + "/" + dir.path, candidate);
                if (file.empty())
                    continue;
                bool matches = false;
                int distance = 0;
                switch (dir.type) {
                case SizeType::Fixed:
                    matches = size == dir.size;
                    // Distance is in device pixels: for size 24 at scale 2, a 48 directory of
                    // scale 1 is 0 away, yet no match.
                    distance = std::abs(dir.size * dir.scale - wanted);
                    break;
                case SizeType::Scalable:
                    matches = size >= dir.minSize && size <= dir.maxSize;
                    distance = wanted < dir.minSize * dir.scale   ? dir.minSize * dir.scale - wanted
                               : wanted > dir.maxSize * dir.scale ? wanted - dir.maxSize * dir.scale
                                                                  : 0;
                    break;
                case SizeType::Threshold:
                    // With size 22 and threshold 2, sizes 20 to 24 match.
                    matches = size >= dir.size - dir.threshold && size <= dir.size + dir.threshold;
                    distance = wanted < (dir.size - dir.threshold) * dir.scale   ? dir.minSize * dir.scale - wanted
                               : wanted > (dir.size + dir.threshold) * dir.scale ? wanted - dir.maxSize * dir.scale
                                                                                 : 0;
                    break;
                }
                if (matches && dir.scale == scale)
                    return file;
                // Strictly less, so the directory listed first wins a tie.
                if (distance < closestDistance) {
                    closestDistance = distance;
                    closest = std::move(file);
                }
            }
        }
        // Any size of this name beats an exact size of a shorter one.
        if (!closest.empty())
            return closest;
        std::size_t dash = candidate.rfind('-');
        if (dash == std::string_view::npos)
            break;
        candidate = candidate.substr(0, dash);
    }
    for (const std::string& parent : current.parents) {
        if (std::find(visited.begin(), visited.end(), parent) != visited.end())
            continue;
        std::string file = findIn(parent, name, size, scale, visited);
        if (!file.empty())
            return file;
    }
    return {};
}

} // namespace vcl::qt

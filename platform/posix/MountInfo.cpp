#include "platform/posix/MountInfo.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

namespace platform::posix {

namespace {

// Fields are parted by single blanks; an empty field (a mount without a source) shows as
// two blanks in a row and stays an empty field here.
std::vector<std::string_view> fieldsOf(std::string_view text)
{
    std::vector<std::string_view> fields;
    for (;;) {
        std::size_t blank = text.find(' ');
        fields.push_back(text.substr(0, blank));
        if (blank == std::string_view::npos)
            return fields;
        text.remove_prefix(blank + 1);
    }
}

bool isOctal(char c)
{
    return c >= '0' && c <= '7';
}

// The kernel writes a blank, tab, newline or backslash in a path as \ooo.
std::string unescaped(std::string_view field)
{
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) && isOctal(field[i + 2])
            && isOctal(field[i + 3])) {
            text += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

template <typename Number>
bool readNumber(std::string_view text, Number& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "ro" as an option of its own in a comma list ("errors=remount-ro" is not it).
bool hasReadOnly(std::string_view options)
{
    for (;;) {
        std::size_t comma = options.find(',');
        if (options.substr(0, comma) == "ro")
            return true;
        if (comma == std::string_view::npos)
            return false;
        options.remove_prefix(comma + 1);
    }
}

// "ID PARENT MAJOR:MINOR ROOT TARGET OPTIONS [OPTIONAL...] - TYPE SOURCE SUPER-OPTIONS"
bool parseLine(std::string_view line, MountEntry& entry)
{
    std::size_t separator = line.find(" - ");
    if (separator == std::string_view::npos)
        return false;
    std::vector<std::string_view> mount = fieldsOf(line.substr(0, separator));
    std::vector<std::string_view> source = fieldsOf(line.substr(separator + 3));
    if (mount.size() < 6 || source.size() < 2 || source[0].empty())
        return false;
    std::size_t colon = mount[2].find(':');
    if (!readNumber(mount[0], entry.id) || !readNumber(mount[1], entry.parentId) || colon == std::string_view::npos
        || !readNumber(mount[2].substr(0, colon), entry.devMajor)
        || !readNumber(mount[2].substr(colon + 1), entry.devMinor))
        return false;
    // Kept as written, " (deleted)" too where the kernel adds it to a removed path: the
    // name may now be another folder's, which is not this mount.
    entry.target = unescaped(mount[4]);
    if (entry.target.find('\0') != std::string::npos)
        return false; // no path holds one; as a C string it would name another folder
    entry.fsType = unescaped(source[0]);
    entry.source = unescaped(source[1]);
    entry.readOnly = hasReadOnly(mount[5]) || (source.size() > 2 && hasReadOnly(source[2]));
    return true;
}

} // namespace

std::vector<MountEntry> parseMountInfo(const std::string& mountInfo)
{
    std::vector<MountEntry> entries;
    std::string_view text(mountInfo);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        MountEntry entry;
        if (parseLine(line, entry) && !entry.target.empty() && entry.target[0] == '/')
            entries.push_back(std::move(entry));
    }
    return entries;
}

std::string readMountInfo()
{
    // /proc files report a size of 0: read to the end instead of asking for the size.
    std::ifstream file("/proc/self/mountinfo");
    if (!file)
        return {};
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

} // namespace platform::posix

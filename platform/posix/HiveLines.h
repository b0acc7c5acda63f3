#pragma once
// The lines of a hive's text, as Hive.cpp and HiveParse.cpp read them. For those two only.
#include <string>
#include <string_view>

namespace platform::posix::hive_lines {

inline constexpr std::string_view header = "REGEDIT4";
inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

inline bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

inline std::string_view trimmed(std::string_view text)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The line without its line end.
inline std::string_view content(std::string_view line)
{
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

// The first physical line of `text`, its line end included.
inline std::string_view firstLine(std::string_view text)
{
    std::size_t end = text.find('\n');
    return end == std::string_view::npos ? text : text.substr(0, end + 1);
}

// A value's text as the syntax reads it: the first line trimmed, each continuation line
// after a line break, line ends left out. Only a value over several lines is copied.
inline std::string_view valueText(std::string_view raw, std::string& buffer)
{
    std::string_view first = firstLine(raw);
    if (first.size() == raw.size())
        return trimmed(content(raw));
    buffer.assign(trimmed(content(first)));
    for (raw.remove_prefix(first.size()); !raw.empty(); raw.remove_prefix(first.size())) {
        first = firstLine(raw);
        buffer += '\n';
        buffer += content(first);
    }
    return buffer;
}

// Lower-cases A to Z only, into a buffer kept for the next name.
inline void foldInto(std::string& to, std::string_view text)
{
    to.assign(text);
    for (char& c : to)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
}

} // namespace platform::posix::hive_lines

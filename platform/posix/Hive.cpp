#include "platform/posix/Hive.h"
#include "platform/posix/HiveSyntax.h"

namespace platform::posix {

namespace {

using hive_syntax::foldCase;

constexpr std::string_view header = "REGEDIT4";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string_view trimmed(std::string_view text)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The line without its line end.
std::string_view content(std::string_view line)
{
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

std::vector<std::string_view> physicalLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        end = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

bool samePath(const std::string& a, const std::string& b)
{
    return foldCase(a) == foldCase(b);
}

bool sameOrUnder(const std::string& path, const std::string& top)
{
    std::string folded = foldCase(path);
    std::string foldedTop = foldCase(top);
    return folded == foldedTop || folded.starts_with(foldedTop + "\\");
}

} // namespace

Hive::Hive()
{
    m_entries.push_back(Entry{Kind::Other, std::string(header) + m_newline, {}, {}, {}});
}

std::optional<Hive> Hive::parse(std::string_view text, std::string& error)
{
    Hive hive;
    if (isBlank(text))
        return hive;
    hive.m_entries.clear();
    auto lines = physicalLines(text);
    if (lines.front().ends_with("\r\n"))
        hive.m_newline = "\r\n";
    bool seenHeader = false;
    std::string key;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string where = "line " + std::to_string(i + 1) + ": ";
        std::string_view line = trimmed(content(lines[i]));
        Entry entry{Kind::Other, std::string(lines[i]), {}, {}, {}};
        if (!seenHeader) {
            if (i == 0 && line.starts_with(byteOrderMark))
                line = trimmed(line.substr(byteOrderMark.size()));
            if (line == header)
                seenHeader = true;
            else if (!line.empty()) {
                error = where + "the file does not begin with " + std::string(header);
                return std::nullopt;
            }
        } else if (line.empty() || line.front() == ';') {
            // blank lines and comments are kept as they are
        } else if (line.front() == '[') {
            if (line.size() < 3 || line.back() != ']') {
                error = where + "a key's name must stand between [ and ]";
                return std::nullopt;
            }
            entry.kind = Kind::Key;
            entry.path = key = std::string(line.substr(1, line.size() - 2));
        } else if (line.front() == '"' || line.front() == '@') {
            if (key.empty()) {
                error = where + "a value comes before any key";
                return std::nullopt;
            }
            std::string joined(line);
            while (hive_syntax::continues(content(lines[i])) && i + 1 < lines.size()) {
                ++i;
                joined += "\n" + std::string(content(lines[i]));
                entry.raw += lines[i];
            }
            std::string why;
            if (!hive_syntax::parseValue(joined, entry.name, entry.value, why)) {
                error = where + why;
                return std::nullopt;
            }
            entry.kind = Kind::Value;
            entry.path = key;
        } else {
            error = where + "neither a key, a value nor a comment";
            return std::nullopt;
        }
        hive.m_entries.push_back(std::move(entry));
    }
    return hive;
}

std::string Hive::text() const
{
    std::string text;
    for (const auto& entry : m_entries)
        text += entry.raw;
    return text;
}

bool Hive::hasKey(const std::string& path) const
{
    for (const auto& entry : m_entries)
        if (entry.kind == Kind::Key && sameOrUnder(entry.path, path))
            return true;
    return false;
}

void Hive::append(Entry entry)
{
    if (!m_entries.empty() && !m_entries.back().raw.ends_with('\n'))
        m_entries.back().raw += m_newline;
    m_entries.push_back(std::move(entry));
}

bool Hive::addKey(const std::string& path)
{
    if (hasKey(path))
        return false;
    // The root needs no section; each level below it that is missing gets one, parents
    // first, as a registry editor exports them.
    std::size_t end = path.find('\\');
    while (end != std::string::npos) {
        end = path.find('\\', end + 1);
        std::string level = path.substr(0, end);
        if (hasKey(level))
            continue;
        if (!m_entries.empty() && !isBlank(m_entries.back().raw))
            append(Entry{Kind::Other, m_newline, {}, {}, {}});
        append(Entry{Kind::Key, "[" + level + "]" + m_newline, level, {}, {}});
    }
    return true;
}

std::optional<RegistryValue> Hive::value(const std::string& path, const std::string& name) const
{
    // Where a file names a value twice, the last one counts, as on import.
    const Entry* found = nullptr;
    for (const auto& entry : m_entries)
        if (entry.kind == Kind::Value && samePath(entry.path, path) && samePath(entry.name, name))
            found = &entry;
    if (!found)
        return std::nullopt;
    return found->value;
}

bool Hive::setValue(const std::string& path, const std::string& name, const RegistryValue& value)
{
    if (!hasKey(path))
        return false;
    Entry* found = nullptr;
    for (auto& entry : m_entries)
        if (entry.kind == Kind::Value && samePath(entry.path, path) && samePath(entry.name, name))
            found = &entry;
    if (found) {
        found->raw = hive_syntax::formatValue(found->name, value, m_newline) + m_newline;
        found->value = value;
        return true;
    }
    // A new value goes at the end of the key's last section, ahead of the blank lines
    // that part it from the next one.
    std::size_t section = m_entries.size();
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].kind == Kind::Key && samePath(m_entries[i].path, path))
            section = i;
    if (section == m_entries.size()) {
        // The key exists only through its subkeys: give it a section of its own.
        append(Entry{Kind::Other, m_newline, {}, {}, {}});
        append(Entry{Kind::Key, "[" + path + "]" + m_newline, path, {}, {}});
        section = m_entries.size() - 1;
    }
    std::size_t at = section + 1;
    while (at < m_entries.size() && m_entries[at].kind != Kind::Key)
        ++at;
    while (at > section + 1 && m_entries[at - 1].kind == Kind::Other && isBlank(m_entries[at - 1].raw))
        --at;
    if (!m_entries[at - 1].raw.ends_with('\n'))
        m_entries[at - 1].raw += m_newline;
    Entry entry{Kind::Value, hive_syntax::formatValue(name, value, m_newline) + m_newline, path, name,
                value};
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    return true;
}

bool Hive::removeTree(const std::string& path)
{
    bool removed = false;
    bool inside = false;
    std::vector<Entry> kept;
    for (auto& entry : m_entries) {
        if (entry.kind == Kind::Key)
            inside = sameOrUnder(entry.path, path);
        if (inside)
            removed = true;
        else
            kept.push_back(std::move(entry));
    }
    m_entries = std::move(kept);
    return removed;
}

} // namespace platform::posix

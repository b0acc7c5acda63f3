/*
 * Parses registry text into a list of entries, edits that list and joins it back into text. Each
 * entry holds its raw lines, so output is plain concatenation and an untouched entry returns byte
 * for byte. Parsing and edits both pass new entries through index(), which fills three look-up
 * tables with case-folded names and list positions. Those tables refer into the list's own nodes,
 * so nodes must stay put, and copying or erasing entries calls for reindex(). Look-ups and edits
 * go through the tables; removeTree() walks the whole list instead.
 */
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
    // Taken off after the newline, so that "\r\n" and "\n" files give the same content; at most
    // one "\r" goes.
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

std::vector<std::string_view> physicalLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        // The newline stays with its line, so the pieces joined again give the text exactly:
        // "a\nb" becomes "a\n" and "b". A closing newline yields no empty last line.
        end = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

bool sameOrUnder(const std::string& path, const std::string& top)
{
    std::string folded = foldCase(path);
    std::string foldedTop = foldCase(top);
    // The added backslash makes the match end at a whole level: with top "A\Foo", "A\Foo\Bar" is
    // under it but "A\Foobar" is not.
    return folded == foldedTop || folded.starts_with(foldedTop + "\\");
}

void appendFolded(std::string& to, std::string_view text)
{
    // Only ASCII letters are folded; every other byte, those of multi-byte characters included, is
    // copied as it is.
    for (char c : text)
        to += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// A value's name in the index: a name cannot hold a line break, so none is ambiguous.
std::string valueIndex(const std::string& path, const std::string& name)
{
    std::string folded;
    folded.reserve(path.size() + 1 + name.size());
    appendFolded(folded, path);
    folded += '\n';
    appendFolded(folded, name);
    return folded;
}

} // namespace

Hive::Hive()
{
    m_entries.push_back(Entry{Kind::Other, std::string(header) + m_newline, {}, {}, {}});
}

Hive::Hive(const Hive& other) : m_entries(other.m_entries), m_newline(other.m_newline)
{
    // The other hive's tables hold views and iterators into its own list, so they are rebuilt over
    // the copied entries, not copied.
    reindex();
}

Hive& Hive::operator=(const Hive& other)
{
    if (this != &other) {
        m_entries = other.m_entries;
        m_newline = other.m_newline;
        reindex();
    }
    return *this;
}

// Needs an entry already in its list, since the tables keep its position and views of its folded
// name.
void Hive::index(Position entry)
{
    if (entry->kind == Kind::Key) {
        entry->folded = foldCase(entry->path);
        std::string_view folded = entry->folded;
        // For a repeated name the position moves to the later entry, but the table's key remains a
        // view into the earlier one. Neither may therefore be erased or folded anew while the
        // tables are in use.
        m_sections[folded] = entry;
        // The key and each level above it exist through this section.
        for (std::size_t end = folded.find('\\'); end != std::string_view::npos; end = folded.find('\\', end + 1))
            m_keys.insert(folded.substr(0, end));
        m_keys.insert(folded);
    } else if (entry->kind == Kind::Value) {
        entry->folded = valueIndex(entry->path, entry->name);
        m_values[entry->folded] = entry;
    }
}

void Hive::reindex()
{
    // Cleared before the loop, because index() assigns each entry's folded name again and would
    // pull the text from under the old views.
    m_keys.clear();
    m_sections.clear();
    m_values.clear();
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry)
        index(entry);
}

std::optional<Hive> Hive::parse(std::string_view text, std::string& error)
{
    Hive hive;
    if (isBlank(text))
        return hive;
    // Drops the header line the constructor made; the text brings its own.
    hive.m_entries.clear();
    auto lines = physicalLines(text);
    hive.m_values.reserve(lines.size());
    if (lines.front().ends_with("\r\n"))
        hive.m_newline = "\r\n";
    bool seenHeader = false;
    std::string key;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t first = i;
        auto where = [first] { return "line " + std::to_string(first + 1) + ": "; };
        std::string_view line = trimmed(content(lines[i]));
        Entry entry{Kind::Other, std::string(lines[i]), {}, {}, {}};
        if (!seenHeader) {
            // The mark is skipped for the comparison only; the entry's raw text, taken above,
            // still has it.
            if (i == 0 && line.starts_with(byteOrderMark))
                line = trimmed(line.substr(byteOrderMark.size()));
            if (line == header)
                seenHeader = true;
            else if (!line.empty()) {
                error = where() + "the file does not begin with " + std::string(header);
                return std::nullopt;
            }
        } else if (line.empty() || line.front() == ';') {
            // blank lines and comments are kept as they are
        } else if (line.front() == '[') {
            // Fewer than three characters means there is no name, as in "[]". This also keeps the
            // current key from being empty once a section has been seen.
            if (line.size() < 3 || line.back() != ']') {
                error = where() + "a key's name must stand between [ and ]";
                return std::nullopt;
            }
            entry.kind = Kind::Key;
            entry.path = key = std::string(line.substr(1, line.size() - 2));
        } else if (line.front() == '"' || line.front() == '@') {
            if (key.empty()) {
                error = where() + "a value comes before any key";
                return std::nullopt;
            }
            std::string joined(line);
            while (hive_syntax::continues(content(lines[i])) && i + 1 < lines.size()) {
                ++i;
                // The parser gets the lines joined by a bare newline whatever the file uses, while
                // raw collects them with their own line ends.
                joined += "\n" + std::string(content(lines[i]));
                entry.raw += lines[i];
            }
            std::string why;
            if (!hive_syntax::parseValue(joined, entry.name, entry.value, why)) {
                error = where() + why;
                return std::nullopt;
            }
            entry.kind = Kind::Value;
            entry.path = key;
        } else {
            error = where() + "neither a key, a value nor a comment";
            return std::nullopt;
        }
        hive.m_entries.push_back(std::move(entry));
        hive.index(std::prev(hive.m_entries.end()));
    }
    return hive;
}

std::string Hive::text() const
{
    std::size_t size = 0;
    for (const auto& entry : m_entries)
        size += entry.raw.size();
    std::string text;
    text.reserve(size);
    for (const auto& entry : m_entries)
        text += entry.raw;
    return text;
}

bool Hive::hasKey(const std::string& path) const
{
    return m_keys.contains(std::string_view(foldCase(path)));
}

Hive::Position Hive::insert(Position at, Entry entry)
{
    Position inserted = m_entries.insert(at, std::move(entry));
    index(inserted);
    return inserted;
}

void Hive::append(Entry entry)
{
    // A last line without a line end would otherwise run together with the new entry.
    if (!m_entries.empty() && !m_entries.back().raw.ends_with('\n'))
        m_entries.back().raw += m_newline;
    insert(m_entries.end(), std::move(entry));
}

bool Hive::addKey(const std::string& path)
{
    if (hasKey(path))
        return false;
    // The root needs no section; each level below it that is missing gets one, parents
    // first, as a registry editor exports them.
    std::size_t end = path.find('\\');
    while (end != std::string::npos) {
        // For "HKEY_CURRENT_USER\Software\Vantmoor" the first backslash is at 17 and the next at
        // 26, giving "HKEY_CURRENT_USER\Software". The search after that finds none, so the level
        // is the whole path and the loop ends.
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
    // Where a file names a value twice, the last one counts, as on import: the index
    // holds the last.
    auto found = m_values.find(std::string_view(valueIndex(path, name)));
    if (found == m_values.end())
        return std::nullopt;
    return found->second->value;
}

bool Hive::setValue(const std::string& path, const std::string& name, const RegistryValue& value)
{
    if (!hasKey(path))
        return false;
    if (auto found = m_values.find(std::string_view(valueIndex(path, name))); found != m_values.end()) {
        Entry& entry = *found->second;
        // Replaces all the value's lines, continuations included, but keeps the name as the file
        // spells it. The folded name is unchanged, so the index still holds.
        entry.raw = hive_syntax::formatValue(entry.name, value, m_newline) + m_newline;
        entry.value = value;
        return true;
    }
    // A new value goes at the end of the key's last section, ahead of the blank lines
    // that part it from the next one.
    auto known = m_sections.find(std::string_view(foldCase(path)));
    Position section;
    if (known != m_sections.end()) {
        section = known->second;
    } else {
        // The key exists only through its subkeys: give it a section of its own.
        append(Entry{Kind::Other, m_newline, {}, {}, {}});
        append(Entry{Kind::Key, "[" + path + "]" + m_newline, path, {}, {}});
        section = std::prev(m_entries.end());
    }
    Position at = std::next(section);
    while (at != m_entries.end() && at->kind != Kind::Key)
        ++at;
    // Steps back over blank lines only: a comment at the section's end stays above the new value.
    // The section's own line is the limit, so in an empty section the value lands right below it.
    while (std::prev(at) != section && std::prev(at)->kind == Kind::Other && isBlank(std::prev(at)->raw))
        --at;
    if (!std::prev(at)->raw.ends_with('\n'))
        std::prev(at)->raw += m_newline;
    insert(at, Entry{Kind::Value, hive_syntax::formatValue(name, value, m_newline) + m_newline, path, name,
                     value});
    return true;
}

bool Hive::removeTree(const std::string& path)
{
    bool removed = false;
    bool inside = false;
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        // What follows a key's line shares its fate up to the next key, comments and blank lines
        // included. Lines ahead of the first key are never inside, so the header survives.
        if (entry->kind == Kind::Key)
            inside = sameOrUnder(entry->path, path);
        if (inside) {
            removed = true;
            entry = m_entries.erase(entry);
        } else {
            ++entry;
        }
    }
    // Until this runs the tables may point at erased entries. The rebuild also drops parents that
    // existed only through the removed sections.
    if (removed)
        reindex();
    return removed;
}

} // namespace platform::posix

// Reading a hive's text: the parse, and the index made again from the lines.
#include "platform/posix/Hive.h"
#include "platform/posix/HiveLines.h"
#include "platform/posix/HiveSyntax.h"

#include <algorithm>

namespace platform::posix {

using namespace hive_lines;

// Parses the text to check it and to get its name; the value itself is dropped, as the index keeps
// only the entry's number. The entry must already carry its key, which is the owner in the index.
// A name given twice under one key ends up pointing at the later line.
bool Hive::indexValue(Index entry, std::string_view text, std::string& error)
{
    // One name and one value for every line: parsing a file allocates per value no more
    // than its name needs.
    static thread_local std::string name;
    static thread_local RegistryValue value;
    static thread_local std::string folded;
    if (!hive_syntax::parseValue(text, name, value, error))
        return false;
    foldInto(folded, name);
    m_values.set(m_entries[entry].key, folded, entry);
    return true;
}

// Copies the input, then describes it as entries, each a start and a length in that copy, so the
// text stays exactly as it was. Keys and values are also indexed as they are met. The first bad
// line ends the parse with `error` set and no hive; blank input gives a new hive.
std::optional<Hive> Hive::parse(std::string_view input, std::string& error)
{
    Hive hive;
    if (isBlank(input))
        return hive;
    hive.m_entries.clear();
    hive.m_first = hive.m_last = none;
    hive.m_text.assign(input);
    // The view is taken of the hive's own copy, after the assignment, because the entries' offsets
    // count from there.
    const std::string_view text = hive.m_text;
    if (firstLine(text).ends_with("\r\n"))
        hive.m_newline = "\r\n";
    {
        // The index is sized once: growing it a step at a time moves every entry again.
        std::size_t keys = 0, values = 0;
        // A rough count by each line's first visible character. A key written twice counts twice,
        // which only reserves more than is used. On a last line without a line end, `at` becomes
        // npos and the loop stops.
        for (std::size_t at = 0; at < text.size();) {
            std::size_t first = text.find_first_not_of(" \t\r\n", at);
            if (first == std::string_view::npos)
                break;
            keys += text[first] == '[';
            values += text[first] == '"' || text[first] == '@';
            at = text.find('\n', first);
        }
        hive.m_children.reserve(keys);
        hive.m_values.reserve(values);
        hive.m_nodes.reserve(keys + 1);
        hive.m_entries.reserve(keys + values + 2);
    }
    bool seenHeader = false;
    Index key = none;
    std::string joined;
    std::size_t lineNumber = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // Empty lines in a row, taken together: a file of them costs no more than its size.
        if (text[pos] == '\n' && seenHeader && hive.m_last != none && hive.m_entries[hive.m_last].kind == Kind::Other) {
            // With no other character left the search gives npos, which min() turns into the end
            // of the text. Three line breaks at 10 give an end of 13 and lengthen the entry by 3.
            std::size_t end = std::min(text.find_first_not_of('\n', pos), text.size());
            hive.m_entries[hive.m_last].length += Index(end - pos);
            lineNumber += end - pos;
            pos = end;
            continue;
        }
        const std::size_t start = pos;
        std::string_view physical = firstLine(text.substr(pos));
        pos += physical.size();
        ++lineNumber;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        std::string_view line = trimmed(content(physical));
        Kind kind = Kind::Other;
        // Only blank lines may stand before the header, and a byte order mark counts only at the
        // very start of the text. These lines, the header included, are kept as Other entries.
        if (!seenHeader) {
            if (start == 0 && line.starts_with(byteOrderMark))
                line = trimmed(line.substr(byteOrderMark.size()));
            if (line == header)
                seenHeader = true;
            else if (!line.empty())
                return fail("the file does not begin with " + std::string(header));
        } else if (line.empty() || line.front() == ';') {
            // blank lines and comments are kept as they are
        } else if (line.front() == '[') {
            // The shortest key line is "[a]"; "[]" has no name and is refused.
            if (line.size() < 3 || line.back() != ']')
                return fail("a key's name must stand between [ and ]");
            std::string_view path = line.substr(1, line.size() - 2);
            if (std::string why = hive_syntax::keyPathProblem(path); !why.empty())
                return fail(why);
            kind = Kind::Key;
            Index entry = hive.add(Entry{Kind::Key, none, none, Index(start), Index(physical.size()), none}, none);
            hive.indexKey(entry, path);
            // The entry was added without a key, so the node is read back after indexKey() has
            // run. Values that follow belong to it until the next key line.
            key = hive.m_entries[entry].key;
            continue;
        } else if (line.front() == '"' || line.front() == '@') {
            if (key == none)
                return fail("a value comes before any key");
            std::string_view value = line;
            if (hive_syntax::continues(content(physical))) {
                joined.assign(line);
                // Lines are joined with a plain line break whatever the file uses, since the hex
                // list parser wants one after each backslash. If the text ends on a backslash the
                // loop stops, and that parser reports the value as running on.
                while (hive_syntax::continues(content(physical)) && pos < text.size()) {
                    physical = firstLine(text.substr(pos));
                    pos += physical.size();
                    joined += '\n';
                    joined += content(physical);
                }
                value = joined;
            }
            // One entry spans all the value's physical lines: lines of 40 and 20 bytes make a
            // length of 60.
            Index entry = hive.add(Entry{Kind::Value, none, key, Index(start), Index(pos - start), none}, none);
            std::string why;
            if (!hive.indexValue(entry, value, why))
                return fail(why);
            continue;
        } else {
            return fail("neither a key, a value nor a comment");
        }
        // Other lines in a row are one entry.
        if (hive.m_last != none && hive.m_entries[hive.m_last].kind == Kind::Other)
            hive.m_entries[hive.m_last].length += Index(physical.size());
        else
            hive.add(Entry{kind, none, none, Index(start), Index(physical.size()), none}, none);
    }
    return hive;
}

// Rebuilds the entries and the index from the chain. The entries are copied out first because
// add() fills the same vector that is cleared here. Their numbers change to follow the chain's
// order, entries outside the chain are dropped, and numbers held from before no longer apply.
void Hive::reindex()
{
    std::vector<Entry> entries;
    for (Index at = m_first; at != none; at = m_entries[at].next)
        entries.push_back(m_entries[at]);
    m_entries.clear();
    m_first = m_last = none;
    // One empty node is put back before any key is indexed.
    m_nodes.assign(1, Node{});
    m_children.clear();
    m_values.clear();
    Index key = none;
    std::string buffer, why;
    for (Entry entry : entries) {
        Index at = add(entry, none);
        if (entry.kind == Kind::Key) {
            std::string_view line = trimmed(content(raw(entry)));
            indexKey(at, line.substr(1, line.size() - 2));
            key = m_entries[at].key;
        } else if (entry.kind == Kind::Value) {
            // A value belongs to the last key before it in the chain, whatever node it had before,
            // as nodes are numbered anew.
            m_entries[at].key = key;
            indexValue(at, valueText(raw(entry), buffer), why);
        }
    }
}

} // namespace platform::posix

// Changing a hive: its lines and the index of its keys and values.
#include "platform/posix/Hive.h"
#include "platform/posix/HiveLines.h"
#include "platform/posix/HiveSyntax.h"

namespace platform::posix {

using namespace hive_lines;

namespace {

// Whether the last physical line of `text` holds nothing but blank space.
bool endsInBlankLine(std::string_view text)
{
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    std::size_t start = text.rfind('\n');
    return isBlank(start == std::string_view::npos ? text : text.substr(start + 1));
}

// Where the part of a run of other lines ends that comes before its trailing blank lines.
std::size_t endOfLastNonBlankLine(std::string_view text)
{
    std::size_t last = text.find_last_not_of(" \t\r\n");
    if (last == std::string_view::npos)
        return 0;
    std::size_t end = text.find('\n', last);
    return end == std::string_view::npos ? text.size() : end + 1;
}

// Calls `part` with each part of a key path in turn.
template <typename Part>
bool eachPart(std::string_view path, Part part)
{
    for (;;) {
        std::size_t end = path.find('\\');
        if (!part(path.substr(0, end)))
            return false;
        if (end == std::string_view::npos)
            return true;
        path.remove_prefix(end + 1);
    }
}

} // namespace

Hive::Hive()
{
    m_text = std::string(header) + m_newline;
    m_nodes.push_back({});
    add(Entry{Kind::Other, none, none, 0, Index(m_text.size()), none}, none);
}

std::string_view Hive::raw(const Entry& entry) const
{
    if (entry.owned != none)
        return m_owned[entry.owned];
    return std::string_view(m_text).substr(entry.offset, entry.length);
}

std::string& Hive::own(Index entry)
{
    if (m_entries[entry].owned == none) {
        m_owned.emplace_back(raw(m_entries[entry]));
        m_entries[entry].owned = Index(m_owned.size() - 1);
    }
    return m_owned[m_entries[entry].owned];
}

Hive::Index Hive::add(Entry entry, Index after)
{
    const Index added = Index(m_entries.size());
    if (after == none) {
        entry.next = none;
        if (m_last != none)
            m_entries[m_last].next = added;
        else
            m_first = added;
        m_last = added;
    } else {
        entry.next = m_entries[after].next;
        m_entries[after].next = added;
        if (m_last == after)
            m_last = added;
    }
    m_entries.push_back(entry);
    return added;
}

void Hive::splitAt(Index entry, std::size_t at)
{
    Entry tail{Kind::Other, none, none, 0, 0, none};
    Entry& head = m_entries[entry];
    if (head.owned != none) {
        std::string& text = m_owned[head.owned];
        m_owned.push_back(text.substr(at));
        m_owned[head.owned].resize(at);
        tail.owned = Index(m_owned.size() - 1);
    } else {
        tail.offset = Index(head.offset + at);
        tail.length = Index(head.length - at);
        head.length = Index(at);
    }
    add(tail, entry);
}

void Hive::endWithNewline(Index entry)
{
    if (entry != none && !raw(m_entries[entry]).ends_with('\n'))
        own(entry) += m_newline;
}

Hive::Index Hive::findKey(std::string_view path) const
{
    Index node = 0;
    std::string folded;
    bool found = eachPart(path, [&](std::string_view part) {
        foldInto(folded, part);
        node = m_children.find(node, folded);
        return node != none;
    });
    return found ? node : none;
}

Hive::Index Hive::makeKey(std::string_view path)
{
    Index node = 0;
    std::string folded;
    eachPart(path, [&](std::string_view part) {
        foldInto(folded, part);
        const Index next = Index(m_nodes.size());
        const Index child = m_children.findOrAdd(node, folded, next);
        if (child == next)
            m_nodes.push_back(Node{node, none});
        node = child;
        return true;
    });
    return node;
}

void Hive::indexKey(Index entry, std::string_view path)
{
    Index node = makeKey(path);
    m_entries[entry].key = node;
    m_nodes[node].lastSection = entry;
}

std::string Hive::text() const
{
    std::size_t size = 0;
    for (Index at = m_first; at != none; at = m_entries[at].next)
        size += raw(m_entries[at]).size();
    std::string text;
    text.reserve(size);
    for (Index at = m_first; at != none; at = m_entries[at].next)
        text += raw(m_entries[at]);
    return text;
}

bool Hive::hasKey(const std::string& path) const
{
    return findKey(path) != none;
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
        if (m_last != none && !endsInBlankLine(raw(m_entries[m_last]))) {
            endWithNewline(m_last);
            m_owned.push_back(m_newline);
            add(Entry{Kind::Other, none, none, 0, 0, Index(m_owned.size() - 1)}, none);
        }
        endWithNewline(m_last);
        m_owned.push_back("[" + level + "]" + m_newline);
        indexKey(add(Entry{Kind::Key, none, none, 0, 0, Index(m_owned.size() - 1)}, none), level);
    }
    return true;
}

std::optional<RegistryValue> Hive::value(const std::string& path, const std::string& name) const
{
    Index key = findKey(path);
    if (key == none)
        return std::nullopt;
    // Where a file names a value twice, the last one counts, as on import: the index
    // holds the last.
    std::string folded;
    foldInto(folded, name);
    Index found = m_values.find(key, folded);
    if (found == none)
        return std::nullopt;
    std::string buffer, spelt, why;
    RegistryValue value;
    if (!hive_syntax::parseValue(valueText(raw(m_entries[found]), buffer), spelt, value, why))
        return std::nullopt; // cannot happen: every value was parsed once already
    return value;
}

bool Hive::setValue(const std::string& path, const std::string& name, const RegistryValue& value)
{
    const Index key = findKey(path);
    if (key == none)
        return false;
    std::string folded;
    foldInto(folded, name);
    if (Index found = m_values.find(key, folded); found != none) {
        // Rewritten under the name as the file spells it.
        std::string buffer, spelt, why;
        RegistryValue old;
        hive_syntax::parseValue(valueText(raw(m_entries[found]), buffer), spelt, old, why);
        own(found) = hive_syntax::formatValue(spelt, value, m_newline) + m_newline;
        return true;
    }
    // A new value goes at the end of the key's last section, ahead of the blank lines
    // that part it from the next one.
    Index section = m_nodes[key].lastSection;
    if (section == none) {
        // The key exists only through its subkeys: give it a section of its own.
        endWithNewline(m_last);
        m_owned.push_back(m_newline);
        add(Entry{Kind::Other, none, none, 0, 0, Index(m_owned.size() - 1)}, none);
        m_owned.push_back("[" + path + "]" + m_newline);
        section = add(Entry{Kind::Key, none, none, 0, 0, Index(m_owned.size() - 1)}, none);
        indexKey(section, path);
    }
    Index keep = section;     // the last line of the section that is not blank
    std::size_t keepUpTo = 0; // within `keep`, when it is a run of other lines
    for (Index at = m_entries[section].next; at != none && m_entries[at].kind != Kind::Key; at = m_entries[at].next) {
        if (m_entries[at].kind == Kind::Value) {
            keep = at;
            keepUpTo = 0;
        } else if (std::size_t end = endOfLastNonBlankLine(raw(m_entries[at])); end > 0) {
            keep = at;
            keepUpTo = end;
        }
    }
    if (keepUpTo > 0 && keepUpTo < raw(m_entries[keep]).size())
        splitAt(keep, keepUpTo);
    endWithNewline(keep);
    m_owned.push_back(hive_syntax::formatValue(name, value, m_newline) + m_newline);
    Index added = add(Entry{Kind::Value, none, key, 0, 0, Index(m_owned.size() - 1)}, keep);
    m_values.set(key, folded, added);
    return true;
}

bool Hive::removeTree(const std::string& path)
{
    const Index top = findKey(path);
    if (top == none)
        return false;
    // Parents are made before their children, so one pass in order marks the subtree.
    std::vector<bool> inside(m_nodes.size(), false);
    for (Index node = 1; node < m_nodes.size(); ++node)
        inside[node] = node == top || inside[m_nodes[node].parent];
    bool removing = false;
    Index before = none;
    for (Index at = m_first; at != none; at = m_entries[at].next) {
        if (m_entries[at].kind == Kind::Key)
            removing = inside[m_entries[at].key];
        if (!removing)
            before = at;
        else if (before == none)
            m_first = m_entries[at].next;
        else
            m_entries[before].next = m_entries[at].next;
    }
    m_last = before;
    reindex();
    return true;
}

} // namespace platform::posix

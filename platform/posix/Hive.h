#pragma once
#include "platform/Registry.h"
#include "platform/posix/HiveNames.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::posix {

// The text of a REGEDIT4 file, kept line for line: what is changed is rewritten, and
// everything else (keys and values of other programs, comments, blank lines, the spelling
// of a value someone typed by hand) comes out exactly as it went in.
//
// Key paths here are full paths, root first: "HKEY_CURRENT_USER\Software\Vantmoor".
//
// Every cost is linear in the text: the keys form a tree of their parts, so a key's path
// is looked at once whatever its depth, and a value is found by its key and its own name.
// Lines nobody changed are views of the text parsed, and a run of lines that are neither
// keys nor values is one entry, so a file of nothing but blank lines costs no more than
// one of values. A key that the Windows registry would refuse (HiveSyntax.h) makes the
// text one this class does not keep.
class Hive {
public:
    Hive(); // an empty hive: the "REGEDIT4" line alone

    // Nullopt when the text is not a hive this class can keep whole; `error` then says
    // where and why. Text of nothing but blank space is an empty hive.
    static std::optional<Hive> parse(std::string_view text, std::string& error);

    std::string text() const;

    // A key exists when it has a section of its own or a subkey has one.
    bool hasKey(const std::string& path) const;

    // Adds a section for the key and each missing parent below the root. False when the key
    // was there already (nothing changed).
    bool addKey(const std::string& path);

    std::optional<RegistryValue> value(const std::string& path, const std::string& name) const;

    // Sets a value of an existing key; false when the key does not exist.
    bool setValue(const std::string& path, const std::string& name, const RegistryValue& value);

    // Removes the key's sections and those of its subkeys; false when there were none.
    bool removeTree(const std::string& path);

private:
    enum class Kind : std::uint8_t { Other, Key, Value };
    using Index = std::uint32_t;
    static constexpr Index none = ~Index(0);

    // One line, or a value with its continuation lines, or a run of other lines.
    struct Entry {
        Kind kind = Kind::Other;
        Index next = none; // the entry after it in the file
        Index key = none;  // Key: its node; Value: the node of the key it belongs to
        Index offset = 0;  // its text in m_text ...
        Index length = 0;
        Index owned = none; // ... or, once rewritten, in m_owned
    };

    struct Node {
        Index parent = none;
        Index lastSection = none; // the key's last section, where a new value goes
    };

    std::string_view raw(const Entry& entry) const;
    std::string& own(Index entry);
    Index add(Entry entry, Index after); // after `none`: at the end
    void splitAt(Index entry, std::size_t at);
    void endWithNewline(Index entry);

    // The node of a key, or `none`; `create` makes the missing ones (parents first).
    Index findKey(std::string_view path) const;
    Index makeKey(std::string_view path);
    void indexKey(Index entry, std::string_view path);
    bool indexValue(Index entry, std::string_view text, std::string& error);
    void reindex();

    std::string m_text;               // the text parsed
    std::vector<std::string> m_owned; // lines written since
    std::vector<Entry> m_entries;
    Index m_first = none;
    Index m_last = none;
    std::vector<Node> m_nodes;    // node 0 stands above the roots
    HiveNames m_children;         // (parent node, part) -> node
    HiveNames m_values;           // (key node, name) -> the entry where the value counts
    std::string m_newline = "\n"; // what the file uses, for the lines we write
};

} // namespace platform::posix

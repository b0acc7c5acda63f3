#pragma once
#include "platform/Registry.h"

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace platform::posix {

// The text of a REGEDIT4 file, kept line for line: what is changed is rewritten, and
// everything else (keys and values of other programs, comments, blank lines, the spelling
// of a value someone typed by hand) comes out exactly as it went in.
//
// Key paths here are full paths, root first: "HKEY_CURRENT_USER\Software\Vantmoor".
//
// Keys and values are indexed by their case-folded names, so that a look-up or a change
// costs the same in a hive of a few lines and in one of megabytes.
class Hive {
public:
    Hive(); // an empty hive: the "REGEDIT4" line alone
    Hive(const Hive& other);
    Hive& operator=(const Hive& other);
    Hive(Hive&&) = default;
    Hive& operator=(Hive&&) = default;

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
    enum class Kind { Other, Key, Value };

    struct Entry {
        Kind kind = Kind::Other;
        std::string raw;  // as in the file, line ends included
        std::string path; // Key: its path; Value: the key it belongs to
        std::string name; // Value
        RegistryValue value;
        std::string folded; // Key: its path case-folded; Value: path, newline, name, folded
    };

    using Entries = std::list<Entry>; // the index points into it, so it must not move
    using Position = Entries::iterator;

    void append(Entry entry);
    Position insert(Position at, Entry entry);
    void index(Position entry);
    void reindex();

    // The index's names are views of the entries' own folded names, which stay put.
    Entries m_entries;
    std::unordered_set<std::string_view> m_keys;              // each section's key and its parents
    std::unordered_map<std::string_view, Position> m_sections; // a key's last section
    std::unordered_map<std::string_view, Position> m_values;   // a value where it counts
    std::string m_newline = "\n"; // what the file uses, for the lines we write
};

} // namespace platform::posix

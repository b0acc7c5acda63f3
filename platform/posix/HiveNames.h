#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::posix {

// The index of a hive's names: (owner, name) to a number, where the owner is a key's node
// and the name a part of a subkey's path or a value's name, already case-folded.
//
// One flat table, probed in place, with each name's text kept once in one string: a look-up
// costs one or two cache lines however many names there are, where a table of linked nodes
// costs several misses each, which is most of parsing a file of a million tiny keys.
class HiveNames {
public:
    static constexpr std::uint32_t none = ~std::uint32_t(0);

    void reserve(std::size_t count);
    void clear();

    // The number stored for the name, or `none`.
    std::uint32_t find(std::uint32_t owner, std::string_view name) const;
    // Stores `number` for the name, in place of any number it had.
    void set(std::uint32_t owner, std::string_view name, std::uint32_t number);
    // The number the name has; a name not there yet is given `number`, which is returned.
    std::uint32_t findOrAdd(std::uint32_t owner, std::string_view name, std::uint32_t number);

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t owner = 0;
        std::uint32_t name = 0;      // where the name's length and text begin in m_text
        std::uint32_t number = none; // `none`: the slot is free
    };

    static std::uint32_t hashOf(std::uint32_t owner, std::string_view name);
    std::string_view nameAt(std::uint32_t at) const;
    // The slot that holds the name, or the free one where it would go.
    std::size_t slotFor(std::uint32_t hash, std::uint32_t owner, std::string_view name) const;
    // The slot for the name, taken for it (its number still `none`) when it was not there.
    Slot& take(std::uint32_t owner, std::string_view name);
    void grow(std::size_t capacity);

    std::vector<Slot> m_slots; // a power of two of them, at most three quarters used
    std::size_t m_used = 0;
    std::string m_text;
};

} // namespace platform::posix

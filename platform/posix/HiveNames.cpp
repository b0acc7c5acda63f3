/*
 * Maps an (owner, name) pair to a number by hashing the pair and walking forward from its slot
 * until the pair or a free slot turns up. Both writers go through take(), which makes room first,
 * then finds or claims a slot and leaves the number to its caller. Names are not removed one at a
 * time, so a walk can stop at the first free slot.
 */
#include "platform/posix/HiveNames.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace platform::posix {

std::uint32_t HiveNames::hashOf(std::uint32_t owner, std::string_view name)
{
    std::uint64_t hash = std::hash<std::string_view>{}(name) ^ (std::uint64_t(owner) * 0x9E3779B97F4A7C15u);
    hash ^= hash >> 29;
    return std::uint32_t(hash) ^ std::uint32_t(hash >> 32);
}

std::string_view HiveNames::nameAt(std::uint32_t at) const
{
    std::uint32_t length;
    // The length lies at whatever offset the text before it left, so it is copied out rather than
    // read through a possibly misaligned pointer.
    std::memcpy(&length, m_text.data() + at, sizeof length);
    return std::string_view(m_text).substr(at + sizeof length, length);
}

std::size_t HiveNames::slotFor(std::uint32_t hash, std::uint32_t owner, std::string_view name) const
{
    // The mask needs a power of two and at least one slot, which find() checks and take() ensures.
    // The loop ends because growth leaves a quarter free.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.number == none || (slot.hash == hash && slot.owner == owner && nameAt(slot.name) == name))
            return at;
    }
}

void HiveNames::grow(std::size_t capacity)
{
    std::size_t size = 16;
    // Twelve names fit in 16 slots (48 is not below 48); thirteen need 32.
    while (size * 3 < capacity * 4)
        size *= 2;
    if (size <= m_slots.size())
        return;
    std::vector<Slot> old(size);
    old.swap(m_slots);
    const std::size_t mask = size - 1;
    for (const Slot& slot : old) {
        if (slot.number == none)
            continue;
        // The stored hash is enough here: the pairs are already distinct, so no name is compared.
        std::size_t at = slot.hash & mask;
        while (m_slots[at].number != none)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

void HiveNames::reserve(std::size_t count)
{
    grow(count);
}

void HiveNames::clear()
{
    m_slots.clear();
    m_used = 0;
    m_text.clear();
}

std::uint32_t HiveNames::find(std::uint32_t owner, std::string_view name) const
{
    if (m_slots.empty())
        return none;
    return m_slots[slotFor(hashOf(owner, name), owner, name)].number;
}

HiveNames::Slot& HiveNames::take(std::uint32_t owner, std::string_view name)
{
    // Passing the present slot count makes the table double: a thirteenth name in 16 slots asks
    // for 16 and gets 32.
    if ((m_used + 1) * 4 > m_slots.size() * 3)
        grow(std::max<std::size_t>(m_used + 1, m_slots.size()));
    const std::uint32_t hash = hashOf(owner, name);
    Slot& slot = m_slots[slotFor(hash, owner, name)];
    if (slot.number == none) {
        const auto length = std::uint32_t(name.size());
        // Until the caller stores a number, the slot still reads as free, though it is already
        // counted.
        slot = Slot{hash, owner, std::uint32_t(m_text.size()), none};
        m_text.append(reinterpret_cast<const char*>(&length), sizeof length);
        m_text.append(name);
        ++m_used;
    }
    return slot;
}

void HiveNames::set(std::uint32_t owner, std::string_view name, std::uint32_t number)
{
    take(owner, name).number = number;
}

std::uint32_t HiveNames::findOrAdd(std::uint32_t owner, std::string_view name, std::uint32_t number)
{
    Slot& slot = take(owner, name);
    if (slot.number == none)
        slot.number = number;
    return slot.number;
}

} // namespace platform::posix

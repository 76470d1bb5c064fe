#pragma once

#include "syncmodel/stream/StreamKey.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace Quarn {

/// Finds the place of a stream key in its owner's array of hundreds of thousands of records, at 4 to 8 bytes a record
/// where a node of a chained table would cost 50. It is an open table, at most half full, of places plus one (0 for a
/// free slot), searched from a key's home slot on. The keys stay in the owner's records: each call is told how to read
/// the key at a place, and none may be called while the owner's array disagrees with the table.
class KeyPlaces {
public:
    template <class KeyAt>
    std::optional<std::uint32_t> Find(const StreamKey& key, const KeyAt& keyAt) const {
        if (m_Slots.empty())
            return std::nullopt;
        for (size_t slot = HomeOf(key); m_Slots[slot] != 0; slot = Next(slot)) {
            if (keyAt(m_Slots[slot] - 1) == key)
                return m_Slots[slot] - 1;
        }
        return std::nullopt;
    }

    /// The key at this place must be new; `count` is how many places the owner has now.
    template <class KeyAt>
    void Add(std::uint32_t place, size_t count, const KeyAt& keyAt) {
        if (count * 2 <= m_Slots.size())
            Place(place, keyAt);
        else
            Rehash(std::max<size_t>(16, std::bit_ceil(count * 2)), count, keyAt);
    }

    /// Forgets the key at this place; the owner changes its array afterwards.
    template <class KeyAt>
    void Remove(std::uint32_t place, const KeyAt& keyAt) {
        // Moves back those after the freed slot that would otherwise not be found from their home slots.
        size_t free = SlotOf(place, keyAt);
        for (size_t next = Next(free); m_Slots[next] != 0; next = Next(next)) {
            const size_t home = HomeOf(keyAt(m_Slots[next] - 1));
            if (((next - home) & Mask()) >= ((next - free) & Mask())) {
                m_Slots[free] = m_Slots[next];
                free = next;
            }
        }
        m_Slots[free] = 0;
    }

    /// The record at `from` moves to `to`, which is free; the owner moves it afterwards.
    template <class KeyAt>
    void Move(std::uint32_t from, std::uint32_t to, const KeyAt& keyAt) {
        m_Slots[SlotOf(from, keyAt)] = to + 1;
    }

    /// Makes room for this many records at once. Never shrinks.
    template <class KeyAt>
    void Reserve(size_t count, size_t current, const KeyAt& keyAt) {
        if (count * 2 > m_Slots.size())
            Rehash(std::bit_ceil(count * 2), current, keyAt);
    }

    void Clear() { m_Slots = {}; }

private:
    size_t Mask() const { return m_Slots.size() - 1; }
    size_t Next(size_t slot) const { return (slot + 1) & Mask(); }
    size_t HomeOf(const StreamKey& key) const {
        const size_t hash = std::hash<StreamKey>{}(key);
        return hash & Mask();
    }

    template <class KeyAt>
    size_t SlotOf(std::uint32_t place, const KeyAt& keyAt) const {
        size_t slot = HomeOf(keyAt(place));
        while (m_Slots[slot] != place + 1)
            slot = Next(slot);
        return slot;
    }

    template <class KeyAt>
    void Place(std::uint32_t place, const KeyAt& keyAt) {
        size_t slot = HomeOf(keyAt(place));
        while (m_Slots[slot] != 0)
            slot = Next(slot);
        m_Slots[slot] = place + 1;
    }

    template <class KeyAt>
    void Rehash(size_t slots, size_t count, const KeyAt& keyAt) {
        m_Slots.assign(slots, 0);
        for (std::uint32_t place = 0; place < count; ++place)
            Place(place, keyAt);
    }

    std::vector<std::uint32_t> m_Slots;
};

} // namespace Quarn

#pragma once

#include "streaming/nodes/spatial/SpatialObject.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace Quarn {

/// The spatial filter's objects by stream key, with running counts so that no frame has to look at them all.
class TrackedObjects {
public:
    using Stage = SpatialObject::Stage;

    /// The key must be new.
    void Add(SpatialObjectPtr object);
    void Remove(SpatialObject& object);
    void Clear();

    SpatialObjectPtr Find(const StreamKey& key) const;
    std::span<const SpatialObjectPtr> All() const { return m_Objects; }

    void SetStage(SpatialObject& object, Stage stage);
    int Count(Stage stage) const { return m_Counts[static_cast<size_t>(stage)]; }
    /// Those that have a scene object.
    int BuiltCount() const { return Count(Stage::Built) + Count(Stage::Unloading); }

    /// An object that is not there and was not asked for, or none. They take turns.
    SpatialObjectPtr NextAbsent();

private:
    int& CountOf(const SpatialObject& object) { return m_Counts[static_cast<size_t>(object.stage)]; }

    /// The slot at which the key's search begins.
    size_t HomeOf(const StreamKey& key) const { return std::hash<StreamKey>{}(key) & (m_Slots.size() - 1); }
    /// The slot that holds the object at this place in `m_Objects`.
    size_t SlotOf(std::uint32_t index) const;
    void Place(std::uint32_t index);
    void Grow();

    std::vector<SpatialObjectPtr> m_Objects;
    /// The objects by key, as their places in `m_Objects` plus one, 0 for a free slot: an open table, at most half
    /// full, searched from a key's home slot on. The keys are the objects' own, and a slot costs 4 bytes where a
    /// node of a chained table cost 56 an object.
    std::vector<std::uint32_t> m_Slots;
    std::array<int, static_cast<size_t>(Stage::Count)> m_Counts{};
    size_t m_NextTurn = 0;
};

} // namespace Quarn

#pragma once

#include "streaming/nodes/spatial/SpatialObject.h"

#include <array>
#include <functional>
#include <span>
#include <unordered_map>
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

    std::vector<SpatialObjectPtr> m_Objects;
    /// The keys are the objects' own: a copy of each would be a third of the table's memory.
    std::unordered_map<std::reference_wrapper<const StreamKey>, SpatialObject*, std::hash<StreamKey>,
                       std::equal_to<StreamKey>>
        m_ObjectsByStreamKey;
    std::array<int, static_cast<size_t>(Stage::Count)> m_Counts{};
    size_t m_NextTurn = 0;
};

} // namespace Quarn

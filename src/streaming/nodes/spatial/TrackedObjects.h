#pragma once

#include "streaming/nodes/spatial/SpatialObject.h"
#include "streaming/pipeline/KeyPlaces.h"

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

    auto KeyAt() const {
        return [this](std::uint32_t place) -> const StreamKey& { return m_Objects[place]->asset.key; };
    }

    std::vector<SpatialObjectPtr> m_Objects;
    /// The keys are the objects' own.
    KeyPlaces m_Places;
    std::array<int, static_cast<size_t>(Stage::Count)> m_Counts{};
    size_t m_NextTurn = 0;
};

} // namespace Quarn

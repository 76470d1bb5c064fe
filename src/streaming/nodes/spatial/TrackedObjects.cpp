#include "streaming/nodes/spatial/TrackedObjects.h"

namespace Quarn {

void TrackedObjects::Add(SpatialObjectPtr object) {
    object->index = static_cast<std::uint32_t>(m_Objects.size());
    ++CountOf(*object);
    m_ObjectsByStreamKey.emplace(object->asset.key, object.get());
    m_Objects.push_back(std::move(object));
}

void TrackedObjects::Remove(SpatialObject& object) {
    --CountOf(object);
    m_ObjectsByStreamKey.erase(object.asset.key);
    m_Objects.back()->index = object.index;
    std::swap(m_Objects[object.index], m_Objects.back());
    object.index = SpatialObject::k_Untracked;
    m_Objects.pop_back();
}

void TrackedObjects::Clear() {
    for (const SpatialObjectPtr& object : m_Objects)
        object->index = SpatialObject::k_Untracked;
    *this = {};
}

SpatialObjectPtr TrackedObjects::Find(const StreamKey& key) const {
    const auto found = m_ObjectsByStreamKey.find(key);
    return found == m_ObjectsByStreamKey.end() ? nullptr : m_Objects[found->second->index];
}

void TrackedObjects::SetStage(SpatialObject& object, Stage stage) {
    --CountOf(object);
    object.stage = stage;
    ++CountOf(object);
}

SpatialObjectPtr TrackedObjects::NextAbsent() {
    if (Count(Stage::Absent) == 0)
        return nullptr;
    while (true) {
        const SpatialObjectPtr& object = m_Objects[m_NextTurn++ % m_Objects.size()];
        if (object->stage == Stage::Absent)
            return object;
    }
}

} // namespace Quarn

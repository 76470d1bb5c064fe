#include "streaming/nodes/spatial/TrackedObjects.h"

#include <algorithm>

namespace Quarn {

void TrackedObjects::Add(SpatialObjectPtr object) {
    object->index = static_cast<std::uint32_t>(m_Objects.size());
    ++CountOf(*object);
    m_Objects.push_back(std::move(object));
    if (m_Objects.size() * 2 > m_Slots.size())
        Grow();
    else
        Place(m_Objects.back()->index);
}

void TrackedObjects::Remove(SpatialObject& object) {
    --CountOf(object);
    // Frees its slot and moves back those after it that would otherwise not be found from their home slots.
    const size_t mask = m_Slots.size() - 1;
    size_t free = SlotOf(object.index);
    for (size_t next = (free + 1) & mask; m_Slots[next] != 0; next = (next + 1) & mask) {
        const size_t home = HomeOf(m_Objects[m_Slots[next] - 1]->asset.key);
        if (((next - home) & mask) >= ((next - free) & mask)) {
            m_Slots[free] = m_Slots[next];
            free = next;
        }
    }
    m_Slots[free] = 0;
    if (m_Objects.back().get() != &object)
        m_Slots[SlotOf(m_Objects.back()->index)] = object.index + 1;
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
    if (m_Slots.empty())
        return nullptr;
    const size_t mask = m_Slots.size() - 1;
    for (size_t slot = HomeOf(key); m_Slots[slot] != 0; slot = (slot + 1) & mask) {
        if (const SpatialObjectPtr& object = m_Objects[m_Slots[slot] - 1]; object->asset.key == key)
            return object;
    }
    return nullptr;
}

size_t TrackedObjects::SlotOf(std::uint32_t index) const {
    const size_t mask = m_Slots.size() - 1;
    size_t slot = HomeOf(m_Objects[index]->asset.key);
    while (m_Slots[slot] != index + 1)
        slot = (slot + 1) & mask;
    return slot;
}

void TrackedObjects::Place(std::uint32_t index) {
    const size_t mask = m_Slots.size() - 1;
    size_t slot = HomeOf(m_Objects[index]->asset.key);
    while (m_Slots[slot] != 0)
        slot = (slot + 1) & mask;
    m_Slots[slot] = index + 1;
}

void TrackedObjects::Grow() {
    m_Slots.assign(std::max<size_t>(16, m_Slots.size() * 2), 0);
    for (std::uint32_t index = 0; index < m_Objects.size(); ++index)
        Place(index);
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

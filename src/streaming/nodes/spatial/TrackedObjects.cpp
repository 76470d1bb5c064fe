/*
 * Keeps the tracked objects in a vector without gaps, beside a key lookup that stores places in
 * that vector and a count for each stage. Adding and removing adjust all three, and SetStage moves
 * an object from one count to another. The lookup reads its keys through the vector, which
 * dictates the order of steps in Add and Remove.
 */
#include "streaming/nodes/spatial/TrackedObjects.h"

namespace Quarn {

void TrackedObjects::Add(SpatialObjectPtr object) {
    object->index = static_cast<std::uint32_t>(m_Objects.size());
    ++CountOf(*object);
    m_Objects.push_back(std::move(object));
    m_Places.Add(m_Objects.back()->index, m_Objects.size(), KeyAt());
}

void TrackedObjects::Remove(SpatialObject& object) {
    --CountOf(object);
    // The object must still stand at its old place here, because the lookup reads its key there.
    // The last object then fills the gap.
    m_Places.Remove(object.index, KeyAt());
    if (m_Objects.back().get() != &object)
        m_Places.Move(m_Objects.back()->index, object.index, KeyAt());
    m_Objects.back()->index = object.index;
    std::swap(m_Objects[object.index], m_Objects.back());
    // Must come before pop_back, which may release the last reference to the object.
    object.index = SpatialObject::k_Untracked;
    m_Objects.pop_back();
}

void TrackedObjects::Clear() {
    for (const SpatialObjectPtr& object : m_Objects)
        object->index = SpatialObject::k_Untracked;
    *this = {};
}

SpatialObjectPtr TrackedObjects::Find(const StreamKey& key) const {
    const auto place = m_Places.Find(key, KeyAt());
    return place ? m_Objects[*place] : nullptr;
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
        // The check above guarantees that an absent object exists, so the loop ends. The turn
        // carries on from the previous call.
        const SpatialObjectPtr& object = m_Objects[m_NextTurn++ % m_Objects.size()];
        if (object->stage == Stage::Absent)
            return object;
    }
}

} // namespace Quarn

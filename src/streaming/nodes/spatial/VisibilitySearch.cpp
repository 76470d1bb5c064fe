/*
 * Fetches the visible objects from the collection and works out how they differ from the previous
 * search. Stamps on the objects replace set lookups: an object found now without the previous
 * stamp has entered, and a previous result without the new stamp has left. The results are then
 * kept for the next call to compare with.
 */
#include "streaming/nodes/spatial/VisibilitySearch.h"

namespace Quarn {

VisibilityChanges VisibilitySearch::Search(const VisibilityQuery& query) {
    m_Collection->Search([&query](const Bounds& box) { return query.PriorityIfVisible(box); }, query.maxResultsCount,
                         m_VisibilityResults);

    VisibilityChanges changes;
    std::vector<SpatialResult*> unloaded;
    // In the first search this is 1 and the new stamp is 2. A new object's 0 matches neither, so
    // it counts as entered.
    const std::uint32_t previousStamp = m_Stamp++;
    for (SpatialResult& result : m_VisibilityResults) {
        auto& object = static_cast<SpatialObject&>(*result.object);
        if (std::exchange(object.searchStamp, m_Stamp) != previousStamp)
            changes.entered.emplace_back(result.object, &object);
        if (!object.isLoaded)
            unloaded.push_back(&result);
    }
    for (const SpatialResult& result : m_PrevVisibilityResults) {
        auto& object = static_cast<SpatialObject&>(*result.object);
        if (object.searchStamp != m_Stamp)
            changes.left.emplace_back(result.object, &object);
    }

    // Descending, so priorities -1, -3 and -2 end up as -1, -2, -3 with the most important last.
    std::ranges::sort(unloaded, std::greater{}, &SpatialResult::priority);
    for (const SpatialResult* result : unloaded)
        changes.toLoad.push_back(std::static_pointer_cast<SpatialObject>(result->object));

    std::swap(m_VisibilityResults, m_PrevVisibilityResults);
    m_VisibilityResults.clear();
    return changes;
}

} // namespace Quarn

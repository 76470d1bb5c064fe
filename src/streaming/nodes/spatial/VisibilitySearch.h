#pragma once

#include "streaming/nodes/spatial/SpatialObject.h"
#include "streaming/nodes/spatial/VisibilityQuery.h"
#include "streaming/runtime/ISpatialCollection.h"

namespace Quarn {

/// How the visible set differs from that of the search before.
struct VisibilityChanges {
    std::vector<SpatialObjectPtr> entered;
    std::vector<SpatialObjectPtr> left;
    /// The visible objects that nobody has asked for yet, the most important last.
    std::vector<SpatialObjectPtr> toLoad;
};

/// The spatial filter's background work. Each search builds on the last, so only one may run at a time.
class VisibilitySearch {
public:
    /// The collection holds `SpatialObject`s.
    explicit VisibilitySearch(std::shared_ptr<const ISpatialCollection> collection)
        : m_Collection(std::move(collection)) {}

    VisibilityChanges Search(const VisibilityQuery& query);

private:
    const std::shared_ptr<const ISpatialCollection> m_Collection;
    std::vector<SpatialResult> m_VisibilityResults;
    std::vector<SpatialResult> m_PrevVisibilityResults;
    /// Starts past a new object's stamp.
    std::uint32_t m_Stamp = 1;
};

} // namespace Quarn

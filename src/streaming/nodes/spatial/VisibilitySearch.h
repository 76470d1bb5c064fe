#pragma once

#include "streaming/nodes/spatial/SpatialObject.h"
#include "streaming/nodes/spatial/VisibilityQuery.h"
#include "streaming/runtime/AsyncAutoResetEvent.h"
#include "streaming/runtime/ISpatialCollection.h"

namespace Quarn {

/// How the visible set differs from that of the search before.
struct VisibilityChanges {
    std::vector<SpatialObjectPtr> entered;
    std::vector<SpatialObjectPtr> left;
    /// The visible objects that nobody has asked for yet, the most important last.
    std::vector<SpatialObjectPtr> toLoad;
};

/// The spatial filter's worker. It answers one query at a time, and sleeps in between.
class VisibilitySearch {
public:
    /// The collection holds `SpatialObject`s.
    explicit VisibilitySearch(std::shared_ptr<const ISpatialCollection> collection)
        : m_Collection(std::move(collection)) {}

    /// The worker's loop; it ends by throwing `CancelledError`.
    [[noreturn]] void Run(const CancellationToken& token);

    /// Main thread. The previous answer must have arrived.
    Task<VisibilityChanges> Submit(VisibilityQuery query);

private:
    VisibilityChanges Search(const VisibilityQuery& query);

    const std::shared_ptr<const ISpatialCollection> m_Collection;

    /// The event hands these two to the worker, and the answer hands them back.
    AsyncAutoResetEvent m_Submitted;
    VisibilityQuery m_Query;
    TaskSource<VisibilityChanges> m_Answer;

    std::vector<SpatialResult> m_VisibilityResults;
    std::vector<SpatialResult> m_PrevVisibilityResults;
    /// Starts past a new object's stamp.
    std::uint32_t m_Stamp = 1;
};

} // namespace Quarn

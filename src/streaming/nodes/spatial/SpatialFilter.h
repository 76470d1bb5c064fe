#pragma once

#include "streaming/nodes/spatial/BoxPicker.h"
#include "streaming/nodes/spatial/LoadScheduler.h"
#include "streaming/nodes/spatial/SpatialDebugView.h"
#include "streaming/nodes/spatial/SpatialFilterCulling.h"
#include "streaming/nodes/spatial/VisibilitySearch.h"
#include "streaming/pipeline/MorvaneTaskNodeProcessor.h"

#include <deque>

namespace Quarn {

/// Decides which instances are streamed in at all, and which of those are shown.
///
/// It keeps every instance's box in a tree. Whenever the view or the model has changed, a worker searches the tree for
/// the objects that matter most; the main thread only passes on what has changed since the last search.
class SpatialFilter final : public MorvaneTaskNodeProcessor {
public:
    SpatialFilter(MorvaneBootstrapper& hook, SpatialFilterSettings& settings, const StreamAssetOutput& streamOutput,
                  const SeenObjectOutput& visibilityOutput, const ExposedReferenceLookUp& resolver);

    void OnPipelineInitialized() override;
    void OnPipelineShutdown() override;

    void OnStreamAssetEvent(const SyncedData<StreamAsset>& asset, StreamEvent event);
    void OnStreamInstanceEnd();
    void OnStreamSceneObjectEvent(const SyncedData<Handle<SceneObject>>& built, StreamEvent event);

    /// It finds nothing once the pipeline has shut down.
    const std::shared_ptr<BoxPicker>& Picker() const { return m_Picker; }
    /// False while the picture stands still.
    bool IsSearching() const { return m_PendingSearch.IsValid() || !m_Unapplied.empty(); }

private:
    void UpdateInternal(float unscaledDeltaTime) override;

    void Track(const StreamAsset& asset, const SpatialObject* previous);
    void Untrack(SpatialObject& object);
    void OnStreamingError(const StreamingErrorEvent& error);

    const Camera* FindCamera();
    VisibilityQuery DescribeFrame(const Camera& camera);
    void Apply(VisibilityChanges changes);
    /// Passes on what the searches found, in order, within a time budget a frame.
    void ApplyVisibility();
    void SetVisible(SpatialObject& object, bool visible);

    const SpatialFilterSettings& m_Settings;
    const StreamAssetOutput& m_StreamOutput;
    const SeenObjectOutput& m_VisibilityOutput;
    Scene& m_Scene;
    Handle<SceneObject> m_Root;

    std::shared_ptr<ISpatialCollection> m_SpatialCollection;
    std::shared_ptr<BoxPicker> m_Picker;
    TrackedObjects m_Objects;
    std::uint64_t m_Revision = 0;

    DisplayLimit m_Limit;
    LoadScheduler m_Scheduler;
    SpatialFilterCulling m_Culling;
    SpatialDebugView m_DebugView;

    std::shared_ptr<VisibilitySearch> m_Search;
    std::optional<VisibilityQuery> m_LastQuery;
    Task<VisibilityChanges> m_PendingSearch;
    bool m_HasSearched = false;
    /// Changes of visibility found and not passed on yet, the oldest first.
    std::deque<std::pair<SpatialObjectPtr, bool>> m_Unapplied;

    bool m_ProjectLifecycleStarted = false;
    bool m_IsCameraMissing = false;
    Subscription m_Errors;
    /// The record that `SetVisible` sends, kept so that thousands of changes a frame reuse its strings.
    SyncedData<SeenObject> m_VisibilityRecord;
};

} // namespace Quarn

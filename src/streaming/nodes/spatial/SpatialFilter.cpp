/*
 * Holds back instances that have a box until the scheduler asks for them, and tells receivers
 * which ones are in view. Stream events keep the tracked objects and the tree up to date and raise
 * the revision. An update takes a finished search's result, passes on its changes of visibility,
 * lets the scheduler unload and load, and starts another search on a worker if the query differs
 * from the last. One search runs at a time, and the next waits until the changes of the previous
 * one have all gone out.
 */
#include "streaming/nodes/spatial/SpatialFilter.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "platform/Log.h"
#include "streaming/nodes/AssetBounds.h"
#include "streaming/runtime/FrameBudget.h"
#include "streaming/runtime/MorvaneBootstrapper.h"
#include "streaming/runtime/RTree.h"
#include "syncmodel/items/SyncObjectInstance.h"

namespace Quarn {

using Stage = SpatialObject::Stage;

namespace {

/// How long a frame may spend passing on changes of visibility. The first result after an open can show ten thousand
/// objects at once; an orbit changes a few thousand a frame, which fit.
constexpr auto k_VisibilityBudget = std::chrono::milliseconds(12);
// Entry 4 is asked for while entry 0 is handled; two passes later it stands at index 2 and its
// strings are asked for, and after two more it is at the front.
constexpr size_t k_LookAhead = 4;

} // namespace

// The scheduler refers to m_Objects and m_Limit, and the picker and the search share the tree, so
// the header declares these ahead of their users. The subscription is declared after the objects
// its handler looks up, and so is destroyed before them.
SpatialFilter::SpatialFilter(MorvaneBootstrapper& hook, SpatialFilterSettings& settings,
                             const StreamAssetOutput& streamOutput, const SeenObjectOutput& visibilityOutput,
                             const ExposedReferenceLookUp& resolver)
    : m_Settings(settings),
      m_StreamOutput(streamOutput),
      m_VisibilityOutput(visibilityOutput),
      m_Scene(resolver.ReferencedScene()),
      m_Root(settings.modelRoot.Resolve(resolver)),
      m_SpatialCollection(std::make_shared<RTree>(settings.minPerNode, settings.maxPerNode)),
      m_Picker(std::make_shared<BoxPicker>(m_SpatialCollection, settings)),
      m_Limit(hook, settings),
      m_Scheduler(settings, m_Objects, m_Limit, streamOutput),
      m_Culling(settings.cullingSettings, resolver),
      m_DebugView(m_Scene, settings),
      m_Search(std::make_shared<VisibilitySearch>(m_SpatialCollection)),
      m_Errors(hook.services.eventHub.Subscribe<StreamingErrorEvent>(
          std::bind_front(&SpatialFilter::OnStreamingError, this))) {}

void SpatialFilter::OnPipelineInitialized() {
    // However often this is called, the limit is started once until the next shutdown.
    if (!std::exchange(m_ProjectLifecycleStarted, true))
        m_Limit.Start();
}

// The error handler goes before the objects it looks up. A worker that is still running keeps the
// search alive through its own reference, and the tree is emptied, not replaced, because the
// picker shares it.
void SpatialFilter::OnPipelineShutdown() {
    m_ProjectLifecycleStarted = false;
    m_Errors.Reset();
    m_Limit.Stop();
    m_DebugView.Clear();
    m_PendingSearch = {};
    m_Unapplied.clear();
    m_Search.reset();
    m_Scheduler.Clear();
    m_Objects.Clear();
    m_SpatialCollection->Clear();
    m_VisibilityRecord = {};
    MorvaneTaskNodeProcessor::OnPipelineShutdown();
}

void SpatialFilter::OnStreamAssetEvent(const SyncedData<StreamAsset>& asset, StreamEvent event) {
    if (!m_Settings.isActive || !asset.key.key.IsKeyFor<SyncObjectInstance>()) {
        m_StreamOutput.SendStreamEvent(asset, event);
        return;
    }

    // An instance without a box is not filtered, and a change can give it one or take it away.
    const std::optional<Bounds> box = ExtentOf(asset.data.boundingBox);
    // This pointer keeps the old object alive after Untrack, since Track still copies the scene
    // object from it.
    const SpatialObjectPtr previous = m_Objects.Find(asset.key);
    if (previous)
        Untrack(*previous);
    // A change is handled as a removal and a new entry, so the tree files the object under its new
    // box.
    if (box && event != StreamEvent::Removed)
        Track(asset.data, previous.get());

    // An Added for a key that is already tracked goes on as a change. A new instance with a box
    // sends nothing here: its Added is left to the scheduler.
    if (previous && event == StreamEvent::Added)
        m_StreamOutput.SendStreamChanged(asset);
    else if (previous || !box || event == StreamEvent::Changed)
        m_StreamOutput.SendStreamEvent(asset, event);
}

void SpatialFilter::OnStreamInstanceEnd() {
    Log::Info("[Spatial Filter] depth: {}, # objects: {}, bounds: {}", m_SpatialCollection->Depth(),
              m_SpatialCollection->ObjectCount(), Describe(m_SpatialCollection->GetBounds()));
    m_StreamOutput.SendEnd();
}

void SpatialFilter::OnStreamSceneObjectEvent(const SyncedData<Handle<SceneObject>>& built, StreamEvent event) {
    const SpatialObjectPtr object = m_Objects.Find(built.key);
    if (!object)
        return;

    if (event == StreamEvent::Removed) {
        // While it is still wanted, this is the first half of a rebuild.
        object->loadedObject.Reset();
        m_Objects.SetStage(*object, object->isLoaded ? Stage::Requested : Stage::Absent);
        return;
    }

    object->loadedObject = built.data;
    // An object on its way out stays Unloading even if its scene object arrives now; its Removed
    // event then sets the stage.
    if (object->stage != Stage::Unloading)
        m_Objects.SetStage(*object, Stage::Built);
    if (event == StreamEvent::Added)
        m_Limit.OnObjectBuilt(m_Objects.BuiltCount());
}

void SpatialFilter::Track(const StreamAsset& asset, const SpatialObject* previous) {
    const auto object = std::make_shared<SpatialObject>(asset);
    // Without this, an instance that changes while it is built would lose its scene object and its
    // place among the built ones. The stage is written directly because the object is not in
    // m_Objects yet; after Add it changes through SetStage.
    if (previous && previous->loadedObject) {
        object->loadedObject = previous->loadedObject;
        object->stage = Stage::Built;
    }
    m_Objects.Add(object);
    m_SpatialCollection->Add(object);
    // The revision is part of the query, so a change of the model leads to a search even when the
    // camera stands still.
    ++m_Revision;
}

void SpatialFilter::Untrack(SpatialObject& object) {
    m_SpatialCollection->Remove(object);
    m_Objects.Remove(object);
    ++m_Revision;
}

void SpatialFilter::OnStreamingError(const StreamingErrorEvent& error) {
    // An error for an object that still has a scene object leaves its stage alone.
    if (const SpatialObjectPtr object = m_Objects.Find(error.Key); object && !object->loadedObject)
        m_Objects.SetStage(*object, Stage::Failed);
}

void SpatialFilter::UpdateInternal(float unscaledDeltaTime) {
    // The task is emptied before its result is used, so IsSearching then depends on the queue
    // alone.
    if (m_PendingSearch.IsDone())
        Apply(std::exchange(m_PendingSearch, {}).Take());
    // Runs before the camera is looked for, so changes already found go out even without one.
    ApplyVisibility();

    const Camera* camera = m_Settings.isActive && m_ProjectLifecycleStarted ? FindCamera() : nullptr;
    if (!camera || m_Objects.All().empty())
        return;

    m_Limit.OnFrame(m_Objects.BuiltCount());
    VisibilityQuery query = DescribeFrame(*camera);
    // Before the first result it is not known what is visible, so neither loading nor unloading
    // starts.
    if (m_HasSearched) {
        // A search that is under way may see an object as loaded just before it goes, so another must follow.
        if (m_Scheduler.Unload(unscaledDeltaTime, query))
            query.revision = ++m_Revision;
        m_Scheduler.Load(unscaledDeltaTime);
    }

    // The project was open when the camera was found, but the scheduler has sent requests since.
    // After a shutdown m_Search is null, and the task would call through it.
    if (m_ProjectLifecycleStarted && !IsSearching() && query != m_LastQuery) {
        m_DebugView.DrawDebug(*m_SpatialCollection, query);
        // Copied before the query is moved into the task.
        m_LastQuery = query;
        m_PendingSearch = RunTask([search = m_Search, query = std::move(query)] { return search->Search(query); });
    }
}

const Camera* SpatialFilter::FindCamera() {
    const Camera* camera = Camera::Main(m_Scene);
    // Logged once for each gap: the flag holds the message back until a camera has been found
    // again.
    if (!camera && !m_IsCameraMissing)
        Log::Error("[SpatialFilter] active main camera not found!");
    m_IsCameraMissing = !camera;
    return camera;
}

// Gathers what a search depends on into a value that the worker can own and that can be compared
// with the last query. An input left out of it would not cause a new search when it changes.
VisibilityQuery SpatialFilter::DescribeFrame(const Camera& camera) {
    VisibilityQuery query{
        .viewpoint = Viewpoint::Of(camera),
        .rootMatrix = m_Root ? m_Root->LocalToWorld() : k_IdentityMatrix,
        .culling = std::nullopt,
        .priorityWeightAngle = m_Settings.priorityWeightAngle,
        .priorityWeightDistance = m_Settings.priorityWeightDistance,
        .priorityWeightSize = m_Settings.priorityWeightSize,
        .globalBoundsSize = m_SpatialCollection->GetBounds().Size(),
        .maxResultsCount = m_Limit.Value(),
        .revision = m_Revision,
    };
    if (m_Settings.useCulling)
        query.culling = m_Culling.OnUpdate(camera, query.rootMatrix);
    else
        m_Culling.ForgetDepthMap();
    return query;
}

void SpatialFilter::Apply(VisibilityChanges changes) {
    m_HasSearched = true;
    m_Scheduler.SetObjectsToLoad(std::move(changes.toLoad));
    // The queue is empty here, as a search starts only once it has drained. What left goes ahead
    // of what entered, so within one result hiding comes before showing.
    for (SpatialObjectPtr& object : changes.left)
        m_Unapplied.emplace_back(std::move(object), false);
    for (SpatialObjectPtr& object : changes.entered)
        m_Unapplied.emplace_back(std::move(object), true);
}

void SpatialFilter::ApplyVisibility() {
    // What does not fit in the budget waits for the next frame, and holds back the next search
    // meanwhile.
    FrameBudget budget(k_VisibilityBudget);
    while (!m_Unapplied.empty() && budget.Allows()) {
        // The objects lie anywhere in memory; asking for the next ones early hides the wait for them.
        if (m_Unapplied.size() > k_LookAhead)
            __builtin_prefetch(m_Unapplied[k_LookAhead].first.get());
        // Halfway there the object has come: what it leads to, its key's text and its scene object, is asked for.
        if (m_Unapplied.size() > k_LookAhead / 2) {
            const SpatialObject& soon = *m_Unapplied[k_LookAhead / 2].first;
            __builtin_prefetch(soon.asset.key.source.data());
            __builtin_prefetch(soon.asset.key.key.Name.data());
            // This may be null for an object that is not built; a prefetch is a hint and does not
            // fault.
            __builtin_prefetch(soon.loadedObject.Get());
        }
        // Moved out, because the pop destroys the entry; the local pointer keeps the object alive
        // through SetVisible.
        const auto [object, visible] = std::move(m_Unapplied.front());
        m_Unapplied.pop_front();
        SetVisible(*object, visible);
    }
}

void SpatialFilter::SetVisible(SpatialObject& object, bool visible) {
    // An object can be removed or replaced between the search and its turn in the queue; its entry
    // is then out of date and is dropped.
    if (!object.IsTracked())
        return;
    object.isVisible = visible;
    // The record's strings keep their room from one object to the next.
    m_VisibilityRecord.key.source.assign(object.asset.key.source);
    m_VisibilityRecord.key.key.TypeName = object.asset.key.key.TypeName;
    m_VisibilityRecord.key.key.Name.assign(object.asset.key.key.Name);
    m_VisibilityRecord.data = {object.loadedObject, &object.receiverNote};
    m_VisibilityOutput.SendStreamEvent(m_VisibilityRecord, visible ? StreamEvent::Added : StreamEvent::Removed);
}

} // namespace Quarn

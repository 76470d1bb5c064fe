/*
 * Connects the store to the two ways a model can stream, the actor graph behind a bridge and the
 * viewer pipeline with its nodes. Events from either side end in the same handlers, which write
 * project, debug and progress state and then notify the UI. Settings go the other way: each setter
 * asks Bridge() first and turns to the pipeline's nodes when that gives null. The progress display
 * is a small sequence: instances begin, instances end, scene objects count up, and a delayed
 * routine closes the display when they stop. Results of the project list, downloads and deletions
 * are handled here too.
 */
#include "app/state/interfaces/ShellInterfaces.h"
#include "app/state/store/StoreParts.h"
#include "core/Errors.h"
#include "platform/Log.h"
#include "services/projectserver/ProjectServer.h"
#include "services/provider/MorvanePipelineFactory.h"
#include "services/sync/ConnectionException.h"
#include "streaming/actors/ActorRunner.h"
#include "streaming/nodes/boxes/BoundingBoxControllerNode.h"
#include "streaming/nodes/boxes/BoundingBoxFilterNode.h"
#include "streaming/nodes/indicator/StreamIndicatorNode.h"
#include "streaming/nodes/lights/LightFilterNode.h"
#include "streaming/nodes/limiter/StreamInstanceLimiterNode.h"
#include "streaming/nodes/metadata/MetadataFilterNode.h"
#include "streaming/nodes/spatial/SpatialFilterNode.h"
#include "streaming/nodes/tracker/ObjectTrackerNode.h"
#include "streaming/picking/SpatialSelector.h"
#include "streaming/pipeline/ViewerMorvanePipeline.h"
#include "streaming/runtime/RuntimeMorvaneBootstrapper.h"

namespace Quarn {

namespace {

// Brings the actor graph's counts into the type the pipeline's indicator uses, so the statistics
// look the same on both paths.
StreamCountData CountsOf(const ItemCount& count) {
    return {.addedCount = count.NbAdded, .changedCount = count.NbChanged, .removedCount = count.NbRemoved};
}

const char* NameOf(MemoryLevel level) {
    switch (level) {
    case MemoryLevel::Unknown:
        return "Unknown";
    case MemoryLevel::Low:
        return "Low";
    case MemoryLevel::Medium:
        return "Medium";
    case MemoryLevel::High:
        return "High";
    case MemoryLevel::Critical:
        return "Critical";
    }
    // Reached only by a value outside the listed ones. Leaving out a default label lets a compiler
    // warn when a new level is not handled.
    return "?";
}

} // namespace

// --- Subscriptions

void UIStateManager::Parts::ConnectPipelineEvents() {
    ViewerMorvanePipeline* pipeline = services.pipeline.Get();
    // The nodes outlive users and projects: one set of handlers serves every sign-in.
    if (pipelineEventsConnected || !pipeline || useActorSystem || !pipeline->HasPipelineAsset())
        return;
    // Set only after the tests above have passed. A sign-in without a pipeline asset thus leaves
    // the flag down, and the next one tries again.
    pipelineEventsConnected = true;
    pipelineEvents += pipeline->projectStarted.Subscribe([this] { OnPipelineStarted(); });
    // Covers failures that show up after OpenProject has returned and its own handler is out of
    // reach.
    pipelineEvents += pipeline->openFailed.Subscribe([this](const std::exception_ptr& error) { FailOpen(error); });
    pipelineEvents += pipeline->followingChanged.Subscribe([this](bool isFollowing) {
        if (!project.HasOpenProject())
            return;
        const std::string& name = project.activeProject->name();
        if (isFollowing)
            ShowStatus("Connected: " + name + " follows its server again.");
        else
            ShowStatus("Disconnected: " + name + " will catch up with its server when it is back.",
                       StatusMessageType::Warning);
    });

    // A pipeline need not contain every node; a missing one simply adds no subscription.
    if (auto* spatial = pipeline->TryGetNode<SpatialFilterNode>())
        pipelineEvents +=
            spatial->settings.memoryLevelChanged.Subscribe([this](MemoryLevel level) { OnMemoryLevelChanged(level); });
    const auto onBounds = [this](const Bounds& bounds) { OnBoundsChanged(bounds); };
    // One source of bounds is enough. The filter is used only where no controller exists, so the
    // two cannot overwrite each other's result in rootBounds.
    if (auto* controller = pipeline->TryGetNode<BoundingBoxControllerNode>())
        pipelineEvents += controller->settings.onGlobalBoundsCalculated.Subscribe(onBounds);
    else if (auto* filter = pipeline->TryGetNode<BoundingBoxFilterNode>())
        pipelineEvents += filter->settings.onBoundsCalculated.Subscribe(onBounds);
    if (auto* metadata = pipeline->TryGetNode<MetadataFilterNode>()) {
        pipelineEvents += metadata->settings.groupsChanged.Subscribe(
            [this](const std::vector<std::string>& groups) { OnMetadataGroupsChanged(groups); });
        // The category names are ignored because the handler fetches the items again, together
        // with their visibility and highlight.
        pipelineEvents += metadata->settings.categoriesChanged.Subscribe(
            [this](const std::string& group, const std::vector<std::string>&) { OnMetadataCategoriesChanged(group); });
    }
    // These events drive the progress display. Scene object progress is shown only between the end
    // of the instance stream and the next begin.
    if (auto* indicator = pipeline->TryGetNode<StreamIndicatorNode>()) {
        StreamIndicatorSettings& settings = indicator->settings;
        pipelineEvents += settings.instanceStreamBegin.Subscribe([this] { OnInstanceStreamBegin(); });
        pipelineEvents += settings.instanceStreamEnd.Subscribe([this] { OnInstanceStreamEnd(); });
        pipelineEvents += settings.sceneObjectStreamEvent.Subscribe(
            [this](int current, int total) { OnSceneObjectStreamEvent(current, total); });
        pipelineEvents += settings.sceneObjectStreamEnd.Subscribe([this] { OnSceneObjectStreamEnd(); });
        pipelineEvents += settings.assetCountModified.Subscribe(
            [this](const StreamCountData& counts) { OnAssetCountModified(counts); });
        pipelineEvents += settings.instanceCountModified.Subscribe(
            [this](const StreamCountData& counts) { OnInstanceCountModified(counts); });
        pipelineEvents += settings.sceneObjectCountModified.Subscribe(
            [this](const StreamCountData& counts) { OnSceneObjectCountModified(counts); });
    }
}

void UIStateManager::Parts::ConnectPipelineFactoryEvents() {
    MorvanePipelineFactory* factory = services.pipelineFactory.Get();
    // The subscription set itself tells whether this has run: once it holds something, later
    // sign-ins change nothing.
    if (!factoryEvents.IsEmpty() || !factory)
        return;
    factoryEvents += factory->projectsRefreshCompleted.Subscribe(
        [this](const std::vector<RuntimeProjectPtr>& projects) { OnProjectsRefreshCompleted(projects); });
    factoryEvents += factory->projectsRefreshFailed.Subscribe(
        [this] { OnProjectTaskFailed("The project list could not be refreshed"); });
    const auto onProgress = [this](int current, int total, const std::string& message) {
        OnProjectProgressChanged(current, total, message);
    };
    // Shared by download and deletion, as both end with the project's local data changed and the
    // progress display to be closed.
    const auto onDone = [this](const RuntimeProjectPtr& changed) { OnProjectDataChanged(changed); };
    factoryEvents += factory->projectDownloadProgressChanged.Subscribe(onProgress);
    factoryEvents += factory->projectDataDownloaded.Subscribe(onDone);
    factoryEvents += factory->projectDownloadFailed.Subscribe(
        [this](const RuntimeProjectPtr&, const std::exception_ptr& error) { OnDownloadFailed(error); });
    // The empty text ends the progress without a warning, since cancelling is not an error.
    factoryEvents += factory->projectDownloadCanceled.Subscribe([this] { OnProjectTaskFailed(""); });
    factoryEvents += factory->projectDeleteProgressChanged.Subscribe(onProgress);
    factoryEvents += factory->projectLocalDataDeleted.Subscribe(onDone);
    factoryEvents += factory->projectDeleteFailed.Subscribe(
        [this] { OnProjectTaskFailed("The project's local data could not be deleted"); });
}

// --- Opening on either path

BridgeActor* UIStateManager::Parts::Bridge() const {
    // Null sends the callers to the pipeline. That is the case when the actor system is off, and
    // also while there is no bootstrapper.
    if (!useActorSystem || !services.bootstrapper)
        return nullptr;
    return &ActorRunner::Of(services.bootstrapper->Hook()).Bridge();
}

void UIStateManager::Parts::StartActorStreaming(const RuntimeProjectPtr& opened) {
    // Needs a signed-in user, a bootstrapper and a project server, all of which are dereferenced
    // here.
    RuntimeMorvaneBootstrapper& bootstrapper = *services.bootstrapper;
    ActorRunner& runner = ActorRunner::Of(bootstrapper.Hook());
    // The exception is caught in OpenProject, which reports it and closes the project again.
    if (!bootstrapper.Asset)
        throw MissingObjectError("The actor path has no graph to run");
    runner.Instantiate(*bootstrapper.Asset, opened->GetQuarnProject(), bootstrapper, *session.sessionState.user,
                       *services.projectServer);
    runner.StartActorSystem();

    BridgeActor& bridge = runner.Bridge();
    // The bridge keeps its subscribers from one graph to the next.
    bridgeEvents.Clear();
    bridgeEvents += bridge.Subscribe<GlobalBoundsUpdated>(
        [this](const GlobalBoundsUpdated& message) { OnBoundsChanged(message.GlobalBounds); });
    bridgeEvents += bridge.Subscribe<MetadataGroupsChanged>(
        [this](const MetadataGroupsChanged& message) { OnMetadataGroupsChanged(message.GroupKeys); });
    bridgeEvents += bridge.Subscribe<MetadataCategoriesChanged>(
        [this](const MetadataCategoriesChanged& message) { OnMetadataCategoriesChanged(message.GroupKey); });
    bridgeEvents += bridge.Subscribe<AssetCountChanged>([this](const AssetCountChanged& message) {
        debug.statsInfoData.assetsCountData = CountsOf(message.ItemCount);
        store.ForceSendDebugStateChangedEvent();
    });
    bridgeEvents += bridge.Subscribe<InstanceCountChanged>([this](const InstanceCountChanged& message) {
        // The bridge has no begin and end events for instances, so the first count above zero
        // stands in for both. With 0 stored, a message with 5 added runs the pair and 5 is stored;
        // the next message with 9 skips it. Running the end handler is what lets the scene object
        // progress through.
        if (debug.statsInfoData.instancesCountData.addedCount == 0 && message.ItemCount.NbAdded >= 1) {
            OnInstanceStreamBegin();
            OnInstanceStreamEnd();
        }
        // Stored after the test above, which compares with the previous count.
        debug.statsInfoData.instancesCountData = CountsOf(message.ItemCount);
        store.ForceSendDebugStateChangedEvent();
    });
    bridgeEvents += bridge.Subscribe<SceneObjectCountChanged>([this](const SceneObjectCountChanged& message) {
        debug.statsInfoData.sceneObjectsCountData = CountsOf(message.ItemCount);
        store.ForceSendDebugStateChangedEvent();
    });
    bridgeEvents += bridge.Subscribe<StreamingProgressed>(
        [this](const StreamingProgressed& message) { OnSceneObjectStreamEvent(message.NbStreamed, message.Total); });
    // The counts are those of this project from now on.
    debug.statsInfoData.instancesCountData = {};
    // A new graph knows nothing of the user's choice, so the sync setting is handed over at each
    // start.
    bridge.SetSync(ui.syncEnabled);
    // Sent last, when the handlers are subscribed and the instance count is back at zero, so the
    // first results are not missed.
    bridge.SendUpdateManifests();
}

void UIStateManager::Parts::StartPipelineStreaming(const RuntimeProjectPtr& opened) {
    // The outcome arrives by event: projectStarted leads to OnPipelineStarted, openFailed to
    // FailOpen.
    services.pipeline->OpenProject(opened);
}

void UIStateManager::Parts::ApplyStreamingSettingsOnOpen() {
    // Values flow in both directions below. Box-only display and depth culling are written to the
    // running side, while materials, batching and weights are read from it into the debug options.
    const bool asyncReadback = HasFlag(ui.deviceCapability, DeviceCapability::SupportsAsyncGPUReadback);
    DebugOptionsData& options = debug.debugOptionsData;
    if (BridgeActor* bridge = Bridge()) {
        bridge->UpdateSetting<BoundingBoxActorSettings>("DisplayOnlyBoundingBoxes", false);
        if (const auto boxes = bridge->GetFirstMatchingSettings<BoundingBoxActorSettings>()) {
            options.useDebugBoundingBoxMaterials = boxes->UseDebugMaterials;
            options.useStaticBatching = boxes->UseStaticBatching;
        }
        if (const auto spatial = bridge->GetFirstMatchingSettings<SpatialActorSettings>()) {
            // The order angle, distance, size is the x, y, z that SetSpatialWeights expects back.
            options.spatialPriorityWeights = {spatial->PriorityWeightAngle, spatial->PriorityWeightDistance,
                                              spatial->PriorityWeightSize};
            // Depth culling is kept only if it was on and the device supports asynchronous
            // readback. Support alone does not turn it on: off with support stays off, and on
            // without support becomes off.
            bridge->UpdateSetting<SpatialActorSettings>("UseDepthCulling", spatial->UseDepthCulling && asyncReadback);
        }
        // On this path the bridge supplies the object tracker; on the pipeline path
        // OnPipelineStarted sets it from a node.
        objectTracker = bridge->BindingDatabase();
    } else if (ViewerMorvanePipeline* pipeline = services.pipeline.Get()) {
        if (auto* boxes = pipeline->TryGetNode<BoundingBoxControllerNode>()) {
            boxes->settings.displayOnlyBoundingBoxes = false;
            options.useDebugBoundingBoxMaterials = boxes->settings.useDebugMaterials;
            options.useStaticBatching = boxes->settings.useStaticBatching;
        }
        if (auto* spatial = pipeline->TryGetNode<SpatialFilterNode>()) {
            options.spatialPriorityWeights = {spatial->settings.priorityWeightAngle,
                                              spatial->settings.priorityWeightDistance,
                                              spatial->settings.priorityWeightSize};
            // The same rule as on the actor path: the device can take depth culling away but not
            // switch it on.
            spatial->settings.cullingSettings.useDepthCulling =
                spatial->settings.cullingSettings.useDepthCulling && asyncReadback;
        }
        if (auto* limiter = pipeline->TryGetNode<StreamInstanceLimiterNode>())
            limiter->settings.m_Bypass = false;
    }
    auto teleport = std::make_shared<SpatialSelector>();
    GiveModelPicker(*teleport);
    // The new selector is published only if it received a picker. Otherwise the project keeps the
    // teleport picker it had.
    if (teleport->SpatialPicker)
        project.teleportPicker = std::move(teleport);
    // A picker handed over before this project opened has found nothing so far.
    if (project.objectPicker)
        GiveModelPicker(*project.objectPicker);
}

// Runs when the pipeline reports its start, after OpenProject may have applied the settings
// already. Applying them again is harmless to the values and gives the pickers another chance to
// be filled.
void UIStateManager::Parts::OnPipelineStarted() {
    ApplyStreamingSettingsOnOpen();
    // The node can exist without a processor, in which case the tracker from before stays.
    if (const auto* tracker = services.pipeline->TryGetNode<ObjectTrackerNode>(); tracker && tracker->processor)
        objectTracker = tracker->processor;
}

// Fills the selector from whichever path is active. The bridge decides first, and the pipeline's
// spatial node is asked only when there is no bridge.
void UIStateManager::Parts::GiveModelPicker(SpatialSelector& selector) const {
    std::shared_ptr<ISpatialPicker<SpatialResult>> picker;
    if (const BridgeActor* bridge = Bridge())
        picker = bridge->SpatialPicker();
    else if (const ViewerMorvanePipeline* pipeline = services.pipeline.Get())
        if (const auto* spatial = pipeline->TryGetNode<SpatialFilterNode>())
            picker = spatial->SpatialPicker();
    // The selector is left as it was, which lets the caller recognise an unfilled one by its empty
    // SpatialPicker.
    if (!picker)
        return;
    // Picker and root are set together, so a selector does not end up with the picker of one model
    // and the root of another.
    selector.SpatialPicker = std::move(picker);
    selector.WorldRoot = services.modelRoot;
}

// --- Settings of either path

void UIStateManager::Parts::SetBoundingBoxesOnly(bool isOn) {
    if (BridgeActor* bridge = Bridge()) {
        // With a bridge that is not initialized yet the request is dropped; it does not fall
        // through to the pipeline.
        if (bridge->IsInitialized())
            bridge->UpdateSetting<BoundingBoxActorSettings>("DisplayOnlyBoundingBoxes", isOn);
    } else if (ViewerMorvanePipeline* pipeline = services.pipeline.Get()) {
        if (auto* boxes = pipeline->TryGetNode<BoundingBoxControllerNode>())
            boxes->settings.displayOnlyBoundingBoxes = isOn;
    }
}

// The vector's parts are weights, not a position: {1, 0.5, 0} sets angle to 1, distance to 0.5 and
// size to 0.
void UIStateManager::Parts::SetSpatialWeights(const Vec3& weights) {
    if (BridgeActor* bridge = Bridge()) {
        bridge->UpdateSetting<SpatialActorSettings>("PriorityWeightAngle", weights.x);
        bridge->UpdateSetting<SpatialActorSettings>("PriorityWeightDistance", weights.y);
        bridge->UpdateSetting<SpatialActorSettings>("PriorityWeightSize", weights.z);
    } else if (ViewerMorvanePipeline* pipeline = services.pipeline.Get()) {
        if (auto* spatial = pipeline->TryGetNode<SpatialFilterNode>()) {
            spatial->settings.priorityWeightAngle = weights.x;
            spatial->settings.priorityWeightDistance = weights.y;
            spatial->settings.priorityWeightSize = weights.z;
        }
    }
}

void UIStateManager::Parts::SetCulling(bool isOn) {
    // Actor settings are addressed by the field's name as text, so renaming a field means changing
    // these strings too; the compiler will not point them out. The pipeline's settings are plain
    // members.
    if (BridgeActor* bridge = Bridge())
        bridge->UpdateSetting<SpatialActorSettings>("UseCulling", isOn);
    else if (ViewerMorvanePipeline* pipeline = services.pipeline.Get())
        if (auto* spatial = pipeline->TryGetNode<SpatialFilterNode>())
            spatial->settings.useCulling = isOn;
}

// Writes the value as given. Combining it with the device's readback support is done in
// ApplyStreamingSettingsOnOpen.
void UIStateManager::Parts::SetDepthCulling(bool isOn) {
    if (BridgeActor* bridge = Bridge())
        bridge->UpdateSetting<SpatialActorSettings>("UseDepthCulling", isOn);
    else if (ViewerMorvanePipeline* pipeline = services.pipeline.Get())
        if (auto* spatial = pipeline->TryGetNode<SpatialFilterNode>())
            spatial->settings.cullingSettings.useDepthCulling = isOn;
}

// The debug options are not touched here; they are read back from this setting when a project
// opens.
void UIStateManager::Parts::SetDebugMaterials(bool isOn) {
    if (BridgeActor* bridge = Bridge())
        bridge->UpdateSetting<BoundingBoxActorSettings>("UseDebugMaterials", isOn);
    else if (ViewerMorvanePipeline* pipeline = services.pipeline.Get())
        if (auto* boxes = pipeline->TryGetNode<BoundingBoxControllerNode>())
            boxes->settings.useDebugMaterials = isOn;
}

void UIStateManager::Parts::SetStaticBatching(bool isOn) {
    if (BridgeActor* bridge = Bridge())
        bridge->UpdateSetting<BoundingBoxActorSettings>("UseStaticBatching", isOn);
    else if (ViewerMorvanePipeline* pipeline = services.pipeline.Get())
        if (auto* boxes = pipeline->TryGetNode<BoundingBoxControllerNode>())
            boxes->settings.useStaticBatching = isOn;
}

void UIStateManager::Parts::SetLights(bool isOn) {
    if (BridgeActor* bridge = Bridge()) {
        bridge->UpdateSetting<LightActorSettings>("EnableLights", isOn);
    } else if (ViewerMorvanePipeline* pipeline = services.pipeline.Get()) {
        if (auto* lights = pipeline->TryGetNode<LightFilterNode>()) {
            lights->settings.enableLights = isOn;
            // The setting alone does not reach lights that were streamed before, so a running
            // processor is told to go over them. Without a processor the value just waits in the
            // node.
            if (lights->processor)
                lights->processor->RefreshLights();
        }
    }
}

bool UIStateManager::Parts::ReadLights() const {
    if (const BridgeActor* bridge = Bridge()) {
        if (const auto lights = bridge->GetFirstMatchingSettings<LightActorSettings>())
            return lights->EnableLights;
    } else if (const ViewerMorvanePipeline* pipeline = services.pipeline.Get()) {
        if (const auto* lights = pipeline->TryGetNode<LightFilterNode>())
            return lights->settings.enableLights;
    }
    // With no light setting to be found the UI's own value is returned, so the assignment in
    // OpenProject changes nothing.
    return ui.sceneOptionData.enableLightData;
}

// Without a bridge the pipeline has to exist, as it is dereferenced directly.
void UIStateManager::Parts::SetSync(bool isOn) {
    if (BridgeActor* bridge = Bridge())
        bridge->SetSync(isOn);
    else
        services.pipeline->SetSync(isOn);
}

// --- Filters

namespace {

// Null covers three cases in one: no pipeline, no metadata node in it, or a node that has no
// processor.
MetadataFilter* RunningMetadataFilter(const ViewerMorvanePipeline* pipeline) {
    const auto* node = pipeline ? pipeline->TryGetNode<MetadataFilterNode>() : nullptr;
    return node ? node->processor.get() : nullptr;
}

} // namespace

void UIStateManager::Parts::SetVisibleFilter(const FilterItemInfo& item) {
    // The change goes to the running filter first. If neither path has one, the method leaves
    // before the state is touched, so lastChangedFilterItem names only changes that were passed
    // on.
    if (BridgeActor* bridge = Bridge())
        bridge->SetHighlightVisibility(item.groupKey, item.filterKey, item.visible);
    else if (MetadataFilter* filter = RunningMetadataFilter(services.pipeline.Get()))
        filter->SetVisibility(item.groupKey, item.filterKey, item.visible);
    else
        return;
    project.lastChangedFilterItem = {item.groupKey, item.filterKey, item.visible, false};
    store.ForceSendProjectStateChangedEvent();
}

void UIStateManager::Parts::ToggleHighlight(const HighlightFilterInfo& highlight) {
    if (Bridge()) {
        // The actor graph is asked for the current highlight, and the answer comes through a
        // callback. The highlight is captured by value so that it is still there when the callback
        // runs.
        FetchFilterItems(ui.filterGroup, [this, highlight](const std::vector<FilterItemInfo>& items) {
            const auto item = std::ranges::find_if(items, [&](const FilterItemInfo& each) {
                return each.groupKey == highlight.groupKey && each.filterKey == highlight.filterKey;
            });
            // An item that is not in the answer counts as not highlighted, so toggling it records
            // it as the new highlight.
            const bool wasHighlighted = item != items.end() && item->highlight;
            project.highlightFilter = wasHighlighted ? HighlightFilterInfo{} : highlight;
            // Looked up again instead of captured, because the bridge may be gone by the time the
            // answer arrives.
            if (BridgeActor* current = Bridge())
                current->SetHighlightFilter(highlight.groupKey, highlight.filterKey);
            store.ForceSendProjectStateChangedEvent();
        });
        return;
    }
    MetadataFilter* filter = RunningMetadataFilter(services.pipeline.Get());
    if (!filter)
        return;
    // Has to be read before SetHighlightFilter, which changes it. The filter receives the same
    // group and key for on and off; only the stored state differs, being empty after a highlighted
    // entry is toggled.
    const bool wasHighlighted = filter->IsHighlighted(highlight.groupKey, highlight.filterKey);
    project.highlightFilter = wasHighlighted ? HighlightFilterInfo{} : highlight;
    filter->SetHighlightFilter(highlight.groupKey, highlight.filterKey);
    store.ForceSendProjectStateChangedEvent();
}

// Hands the group's items to done. On the pipeline path this happens before the method returns; on
// the actor path done runs when the bridge delivers the states, so callers must not count on the
// result right after the call. If no filter is running, done is not called at all.
void UIStateManager::Parts::FetchFilterItems(const std::string& group,
                                             std::function<void(std::vector<FilterItemInfo>)> done) {
    if (BridgeActor* bridge = Bridge()) {
        // Group and done are copied into the callback, since the references passed in may not last
        // until it runs.
        bridge->GetFilterStates(group, [group, done](const std::vector<FilterState>& states) {
            std::vector<FilterItemInfo> items;
            for (const FilterState& state : states)
                items.push_back({group, state.Key, state.IsVisible, state.isHighlighted});
            done(std::move(items));
        });
        return;
    }
    const MetadataFilter* filter = RunningMetadataFilter(services.pipeline.Get());
    if (!filter)
        return;
    std::vector<FilterItemInfo> items;
    for (const std::string& key : filter->GetFilterKeys(group))
        items.push_back({group, key, filter->IsVisible(group, key), filter->IsHighlighted(group, key)});
    done(std::move(items));
}

// --- Streaming events

void UIStateManager::Parts::OnAssetCountModified(const StreamCountData& counts) {
    // This and the next two handlers are the pipeline's counterpart to the count lambdas in
    // StartActorStreaming and write the same fields.
    debug.statsInfoData.assetsCountData = counts;
    store.ForceSendDebugStateChangedEvent();
}

// Starts no progress display, unlike the bridge's version, because the indicator node reports
// begin and end by itself.
void UIStateManager::Parts::OnInstanceCountModified(const StreamCountData& counts) {
    debug.statsInfoData.instancesCountData = counts;
    store.ForceSendDebugStateChangedEvent();
}

void UIStateManager::Parts::OnSceneObjectCountModified(const StreamCountData& counts) {
    debug.statsInfoData.sceneObjectsCountData = counts;
    store.ForceSendDebugStateChangedEvent();
}

void UIStateManager::Parts::OnInstanceStreamBegin() {
    // Holds back scene object progress until OnInstanceStreamEnd, so the display stays
    // indeterminate while instances are still arriving.
    instanceStreamEnd = false;
    // Whole, or the text of a download or delete that ran before would stay on show.
    ui.progressData = {.progressState = ProgressState::PendingIndeterminate, .message = "Streaming..."};
    store.ForceSendStateChangedEvent();
}

void UIStateManager::Parts::OnInstanceStreamEnd() {
    // Shows nothing by itself; it only opens the way for OnSceneObjectStreamEvent.
    instanceStreamEnd = true;
}

// A countdown that is already running is left alone, as it will end the display and may take the
// picture. The one started here takes none.
void UIStateManager::Parts::OnSceneObjectStreamEnd() {
    // A pass that built no scene object, such as that of an empty project, has no progress to end the indicator.
    if (!closeIndicator.IsRunning() && ui.progressData.progressState != ProgressState::NoPendingRequest)
        RestartCloseIndicator(false);
}

void UIStateManager::Parts::OnSceneObjectStreamEvent(int current, int total) {
    if (!instanceStreamEnd)
        return;
    // The progress is capped at the total: 12 of 10 is stored as 10, so a bar cannot run past its
    // end.
    ui.progressData = {.progressState = ProgressState::PendingDeterminate,
                       .currentProgress = std::min(current, total),
                       .totalCount = total,
                       .message = "Streaming..."};
    ShowStatus(fmt::format("Streaming... {}/{}", current, total));
    store.ForceSendStateChangedEvent();
    // Each event starts the wait anew, so the display closes only after the events have paused for
    // the whole delay.
    RestartCloseIndicator(true);
}

void UIStateManager::Parts::RestartCloseIndicator(bool withThumbnail) {
    store.RestartRoutine(closeIndicator, CloseIndicator(withThumbnail));
}

Routine UIStateManager::Parts::CloseIndicator(bool withThumbnail) {
    co_await Seconds{services.waitingDelayToCloseStreamIndicator};
    // Judged after the wait, when the project may have been closed. With AR on, a picture is taken
    // only once the instructions are completed; with AR off that condition does not apply.
    if (withThumbnail && project.HasOpenProject() && hooks.thumbnails &&
        (!ar.arEnabled || ar.instructionUIState == InstructionUIState::Completed)) {
        project.activeProjectThumbnail = hooks.thumbnails->CaptureActiveProjectThumbnail(project);
        store.ForceSendProjectStateChangedEvent();
    }
    // Reached with or without a picture, so the display ends in either case.
    ui.progressData.progressState = ProgressState::NoPendingRequest;
    store.ForceSendStateChangedEvent();
}

// Used when a project closes. Besides stopping the countdown it shuts out scene object progress
// until the next instance stream has ended, so a late event cannot bring the display back.
void UIStateManager::Parts::CancelStreamingIndicator() {
    closeIndicator.Stop();
    instanceStreamEnd = false;
}

// Takes the bounds from the bridge as well as from the pipeline's box nodes.
void UIStateManager::Parts::OnBoundsChanged(const Bounds& bounds) {
    project.rootBounds = bounds;
    store.ForceSendProjectStateChangedEvent();
}

void UIStateManager::Parts::OnMemoryLevelChanged(MemoryLevel level) {
    Log::Info("OnMemoryLevelChanged = {}", NameOf(level));
    // Relies on the levels being declared in rising order, so that High and Critical warn as well
    // as Medium.
    if (level >= MemoryLevel::Medium)
        ShowStatus("Objects have stop loading due to memory limitations", StatusMessageType::Warning);
}

void UIStateManager::Parts::OnMetadataGroupsChanged(const std::vector<std::string>& groups) {
    // The same list can be reported again while streaming goes on; it is dropped here to spare the
    // UI a needless notification.
    if (EnumerableExtension::SafeSequenceEquals(groups, project.filterGroupList))
        return;
    project.filterGroupList = groups;
    store.ForceSendProjectStateChangedEvent();
}

void UIStateManager::Parts::OnMetadataCategoriesChanged(const std::string& group) {
    // Only the group chosen in the UI has its items on show, so changes in other groups need no
    // fetch.
    if (group != ui.filterGroup)
        return;
    FetchFilterItems(group, [this](std::vector<FilterItemInfo> items) {
        project.filterItemInfos = std::move(items);
        store.ForceSendProjectStateChangedEvent();
    });
}

// --- Project tasks

void UIStateManager::Parts::OnProjectProgressChanged(int current, int total, const std::string& message) {
    // Replaced as a whole, so no count or text from an earlier task is left beside the new one.
    ui.progressData = {.progressState = ProgressState::PendingDeterminate,
                       .currentProgress = current,
                       .totalCount = total,
                       .message = message};
    store.ForceSendStateChangedEvent();
}

void UIStateManager::Parts::OnProjectDataChanged(const RuntimeProjectPtr& changed) {
    ui.selectedProjectOption = changed;
    // Changes on each call, so a listener can notice new data even when the selected project is
    // the same as before.
    ++ui.projectOptionIndex;
    ui.progressData.progressState = ProgressState::NoPendingRequest;
    store.ForceSendStateChangedEvent();
}

// The error is rethrown to tell its types apart and must not be null. No project is closed, since
// a download does not depend on the open one.
void UIStateManager::Parts::OnDownloadFailed(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ConnectionException& connection) {
        // Ends the progress with an empty warning, because the popup that follows already tells
        // the user what happened.
        OnProjectTaskFailed("");
        ShowConnectionFailed(connection);
    } catch (...) {
        OnProjectTaskFailed("The download failed. " + ErrorMessage(error));
    }
}

// Ends the progress in every case. An empty warning means that the caller has nothing to tell or
// tells it in another way.
void UIStateManager::Parts::OnProjectTaskFailed(const std::string& warning) {
    ui.progressData.progressState = ProgressState::NoPendingRequest;
    store.ForceSendStateChangedEvent();
    if (!warning.empty() && hooks.messages)
        ShowStatus(warning, StatusMessageType::Warning);
}

} // namespace Quarn

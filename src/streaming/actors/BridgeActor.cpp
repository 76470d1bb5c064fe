/*
 * Passes the application's calls on to nodes of the attached graph, and events of those nodes back
 * to the application as messages. Calls look their node up each time, so they follow a change of
 * graph and do nothing or answer empty when the graph or node is absent. In the other direction,
 * `Attach` subscribes to the new graph's nodes, and their events are broadcast again through
 * `m_Messages`, which stays the same from graph to graph. Wishes to fetch the manifests wait in
 * flags until `TakeUpdateRequest` consumes them.
 */
#include "streaming/actors/BridgeActor.h"

#include "engine/scene/SceneObject.h"
#include "streaming/nodes/boxes/BoundingBoxControllerNode.h"
#include "streaming/nodes/indicator/StreamIndicatorNode.h"
#include "streaming/nodes/metadata/MetadataFilterNode.h"
#include "streaming/nodes/spatial/SpatialFilterNode.h"
#include "streaming/nodes/tracker/ObjectTrackerNode.h"

namespace Quarn {
namespace {

template <class Node>
auto ProcessorOf(const Node* node) {
    return node ? node->processor : nullptr;
}

/// A handler that broadcasts an event's arguments as a `Message`.
template <class Message>
auto As(EventHub& hub) {
    // The arguments fill the message's fields in order, so both must be declared in the same
    // order. The hub is held by reference and must outlive the subscription.
    return [&hub](const auto& first, const auto&... rest) { hub.Broadcast(Message{first, rest...}); };
}

template <class Message>
auto AsCounts(EventHub& hub) {
    return [&hub](const StreamCountData& counts) {
        hub.Broadcast(Message{{counts.addedCount, counts.changedCount, counts.removedCount}});
    };
}

} // namespace

void BridgeActor::SetHighlightVisibility(std::string_view group, std::string_view key, bool visible) {
    if (const auto filter = ProcessorOf(TryGetNode<MetadataFilterNode>()))
        filter->SetVisibility(group, key, visible);
}

void BridgeActor::SetHighlightFilter(std::string_view group, std::string_view key) {
    if (const auto filter = ProcessorOf(TryGetNode<MetadataFilterNode>()))
        filter->SetHighlightFilter(group, key);
}

void BridgeActor::GetFilterStates(std::string_view group,
                                  const std::function<void(std::vector<FilterState>)>& callback) const {
    std::vector<FilterState> states;
    if (const auto filter = ProcessorOf(TryGetNode<MetadataFilterNode>())) {
        for (const std::string& key : filter->GetFilterKeys(group))
            states.push_back({key, filter->IsVisible(group, key), filter->IsHighlighted(group, key)});
    }
    // Runs once in either case, with an empty list when the graph or the filter is absent, so a
    // caller can count on an answer.
    callback(std::move(states));
}

std::shared_ptr<ISpatialPicker<SpatialResult>> BridgeActor::SpatialPicker() const {
    const auto* node = TryGetNode<SpatialFilterNode>();
    return node ? node->SpatialPicker() : nullptr;
}

std::shared_ptr<ISyncObjectBindingDatabase> BridgeActor::BindingDatabase() const {
    return ProcessorOf(TryGetNode<ObjectTrackerNode>());
}

std::vector<SpatialResult> BridgeActor::PickFromRay(const Ray& ray) const {
    std::vector<SpatialResult> results;
    if (const auto picker = SpatialPicker())
        picker->Pick(ray, results);
    return results;
}

std::vector<SpatialResult> BridgeActor::PickFromSamplePoints(std::span<const Vec3> samplePoints) const {
    std::vector<SpatialResult> results;
    if (const auto picker = SpatialPicker())
        picker->Pick(samplePoints, results);
    return results;
}

std::vector<SpatialResult> BridgeActor::PickFromDistance(const SceneObject& origin, float distance) const {
    std::vector<SpatialResult> results;
    if (const auto picker = SpatialPicker())
        picker->Pick(distance, results, origin.Position());
    return results;
}

void BridgeActor::Attach(std::shared_ptr<PipelineAsset> graph) {
    // The old subscriptions go first, while `m_Graph` still holds the graph that they belong to.
    m_NodeEvents.Clear();
    // A request made before `Attach` is dropped and has to be sent again for the new graph. The
    // sync switch and the application's own subscriptions stay.
    m_IsManifestDirty = m_IsUpdateRequested = false;
    m_Graph = std::move(graph);
    ForwardEvents();
}

void BridgeActor::ForwardEvents() {
    if (auto* boxes = TryGetNode<BoundingBoxControllerNode>())
        m_NodeEvents += boxes->settings.onGlobalBoundsCalculated.Subscribe(As<GlobalBoundsUpdated>(m_Messages));

    if (auto* filter = TryGetNode<MetadataFilterNode>()) {
        m_NodeEvents += filter->settings.groupsChanged.Subscribe(As<MetadataGroupsChanged>(m_Messages));
        m_NodeEvents += filter->settings.categoriesChanged.Subscribe(As<MetadataCategoriesChanged>(m_Messages));
    }

    if (auto* indicator = TryGetNode<StreamIndicatorNode>()) {
        StreamIndicatorSettings& events = indicator->settings;
        m_NodeEvents += events.assetCountModified.Subscribe(AsCounts<AssetCountChanged>(m_Messages));
        m_NodeEvents += events.instanceCountModified.Subscribe(AsCounts<InstanceCountChanged>(m_Messages));
        m_NodeEvents += events.sceneObjectCountModified.Subscribe(AsCounts<SceneObjectCountChanged>(m_Messages));
        m_NodeEvents += events.sceneObjectStreamEvent.Subscribe(As<StreamingProgressed>(m_Messages));
    }
}

bool BridgeActor::TakeUpdateRequest() {
    // While sync is off, a published change gives false here but stays noted in
    // `m_IsManifestDirty`. After `SetSync(true)` the next call gives true and the one after it
    // false. An explicit request passes whether sync is on or off.
    if (!m_IsUpdateRequested && !(m_SyncEnabled && m_IsManifestDirty))
        return false;
    // One fetch serves both causes, so an explicit request also settles a waiting change.
    m_IsManifestDirty = m_IsUpdateRequested = false;
    return true;
}

} // namespace Quarn

#pragma once

#include "streaming/actors/ActorSettings.h"
#include "streaming/actors/BridgeMessages.h"
#include "streaming/pipeline/PipelineAsset.h"
#include "streaming/runtime/EventHub.h"
#include "streaming/runtime/ISpatialObject.h"
#include "streaming/runtime/ISpatialPicker.h"

namespace Quarn {

class ISyncObjectBindingDatabase;

/// The application's one door to the actor path. It serves whichever graph its `ActorRunner` has, and answers as if
/// empty while there is none. Main thread only.
class BridgeActor {
public:
    bool IsInitialized() const { return m_Graph != nullptr; }

    /// For the messages of BridgeMessages.h. The subscription carries over to later graphs.
    template <class Message, class Handler>
    Subscription Subscribe(Handler handler) {
        return m_Messages.Subscribe<Message>(std::move(handler));
    }

    /// Has the project's manifests fetched, in the next frame in which no fetch is under way.
    void SendUpdateManifests() { m_IsUpdateRequested = true; }
    /// Whether the scene follows the server. Switching it on catches up with what was published meanwhile.
    void SetSync(bool enabled) { m_SyncEnabled = enabled; }

    /// For the kinds of ActorSettings.h.
    template <class Settings>
    std::optional<Settings> GetFirstMatchingSettings() const {
        return m_Graph ? Settings::ReadFrom(*m_Graph) : std::nullopt;
    }
    template <class Settings>
    void UpdateSetting(std::string_view fieldName, ActorSettingValue value) {
        if (m_Graph)
            Settings::Write(*m_Graph, fieldName, value);
    }
    template <class Node>
    Node* TryGetNode() const {
        return m_Graph ? m_Graph->TryGetNode<Node>() : nullptr;
    }

    void SetHighlightVisibility(std::string_view group, std::string_view key, bool visible);
    void SetHighlightFilter(std::string_view group, std::string_view key);
    /// The callback runs before this returns.
    void GetFilterStates(std::string_view group, const std::function<void(std::vector<FilterState>)>& callback) const;

    /// None without a graph. Both may be kept: after their graph they find nothing.
    std::shared_ptr<ISpatialPicker<SpatialResult>> SpatialPicker() const;
    std::shared_ptr<ISyncObjectBindingDatabase> BindingDatabase() const;

    std::vector<SpatialResult> PickFromRay(const Ray& ray) const;
    std::vector<SpatialResult> PickFromSamplePoints(std::span<const Vec3> samplePoints) const;
    std::vector<SpatialResult> PickFromDistance(const SceneObject& origin, float distance) const;

private:
    friend class ActorRunner;

    /// None lets go of the graph.
    void Attach(std::shared_ptr<PipelineAsset> graph);
    void ForwardEvents();
    void OnManifestUpdated() { m_IsManifestDirty = true; }
    /// Whether the manifests should be fetched now; asking settles it.
    bool TakeUpdateRequest();

    std::shared_ptr<PipelineAsset> m_Graph;
    EventHub m_Messages;
    Subscriptions m_NodeEvents;
    bool m_SyncEnabled = false;
    bool m_IsManifestDirty = false;
    bool m_IsUpdateRequested = false;
};

} // namespace Quarn

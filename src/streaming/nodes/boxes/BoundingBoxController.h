#pragma once

#include "streaming/nodes/boxes/BoundingBoxSettings.h"
#include "streaming/pipeline/KeyPlaces.h"
#include "streaming/pipeline/MorvaneTaskNodeProcessor.h"
#include "streaming/pipeline/StreamPorts.h"

#include <map>

namespace Quarn {

class EventHub;
class InstanceSet;

/// Shows each visible instance as a box, coloured by how far it has loaded, until its object takes the box's place.
/// It is also what shows and hides the built objects as they enter and leave the view.
///
/// The boxes are instances of one set, not scene objects: there may be hundreds of thousands.
class BoundingBoxController final : public MorvaneTaskNodeProcessor {
public:
    /// Throws `std::invalid_argument` when a list of materials names a state twice.
    BoundingBoxController(EventHub& hub, const BoundingBoxSettings& settings, const ExposedReferenceLookUp& resolver);
    ~BoundingBoxController() override;

    void OnPipelineInitialized() override;
    void OnPipelineShutdown() override;

    void OnAssetEvent(const SyncedData<StreamAsset>& asset, StreamEvent event);
    void OnAssetEnd();
    void OnFilteredAssetEvent(const SyncedData<StreamAsset>& asset, StreamEvent event);
    void OnInstanceEvent(const SyncedData<StreamInstance>& instance, StreamEvent event);
    void OnInstanceDataEvent(const SyncedData<StreamInstanceData>& data, StreamEvent event);
    void OnSceneObjectEvent(const SyncedData<Handle<SceneObject>>& built, StreamEvent event);
    void OnVisibilityEvent(const SyncedData<SeenObject>& seen, StreamEvent event);

    /// The states of the boxes that show.
    std::vector<StreamState> ShownBoxes() const;

private:
    using MaterialPresets = std::map<StreamState, std::shared_ptr<Material>>;

    /// An instance has an entry while it has a box, an object or both.
    struct Entry {
        Handle<SceneObject> sceneObject;
        /// The mark that a sender's note of the entry's place must carry.
        std::uint64_t stamp = 0;
        /// The box's place in the set, while `hasBox`. Not an optional: its flag and the state share one word, and
        /// the table holds an entry for every instance.
        std::uint32_t box = 0;
        bool hasBox = false;
        StreamState streamState = StreamState::Asset;
    };

    struct Item {
        StreamKey key;
        Entry entry;
    };

    static MaterialPresets ToPresets(const std::vector<BoundingBoxMaterial>& materials);

    void UpdateInternal(float unscaledDeltaTime) override;
    void OnStreamingError(const StreamingErrorEvent& error);
    void OnSceneObjectAdded(Entry& entry);

    Entry* Find(const StreamKey& key);
    std::optional<std::uint32_t> PlaceOf(const StreamKey& key) const;
    /// The key's entry, new if it had none.
    std::uint32_t Emplace(const StreamKey& key);
    auto KeyAt() const {
        return [this](std::uint32_t place) -> const StreamKey& { return m_Items[place].key; };
    }
    /// The same, with no look-up while the record's note still holds the entry's place; it notes the place again.
    const Entry* Find(const SyncedData<SeenObject>& record);
    void SetSceneObject(std::uint32_t place, const Handle<SceneObject>& object);
    void Erase(const StreamKey& key);
    Entry& PlaceBox(const StreamKey& key, const Bounds& bounds);
    void ReleaseBox(Entry& entry);
    void SetStreamState(Entry* entry, StreamState state);
    void ApplyMaterial(const Entry& entry);
    void ShowBox(const Entry& entry, bool shown);
    /// As its object, or as its box when there is no object or only boxes are wanted.
    void ShowInstance(const Entry& entry, bool shown);
    void CombineForStaticBatching(const Entry& added);
    void DestroyBoxes();

    EventHub& m_Hub;
    const BoundingBoxSettings& m_Settings;
    const MaterialPresets m_DefaultMaterialPresets;
    const MaterialPresets m_DebugMaterialPresets;
    Handle<InstanceSet> m_Boxes;
    /// Side by side, in no particular order; an erased entry's place goes to the last one.
    std::vector<Item> m_Items;
    KeyPlaces m_Places;
    size_t m_SceneObjectCount = 0;
    std::optional<Bounds> m_GlobalBounds;
    /// The settings as they were last applied.
    bool m_DisplayOnlyBoundingBoxes;
    bool m_UseDebugMaterials;
    bool m_IsCombined = false;
    Subscription m_Errors;
    Subscription m_InstancesExpected;
};

} // namespace Quarn

#pragma once

#include "core/Hash.h"
#include "core/Subscription.h"
#include "engine/scene/Layers.h"
#include "streaming/nodes/metadata/MetadataFilterSettings.h"
#include "streaming/pipeline/StreamPorts.h"

namespace Quarn {

class EventHub;
class Scene;

/// Hides and highlights the model's objects by the values of their parameters. Objects that are built later follow
/// suit. Once the pipeline has shut down it knows no groups.
class MetadataFilter final : public IMorvaneNodeProcessor {
public:
    MetadataFilter(EventHub& hub, Scene& scene, const MetadataFilterSettings& settings);

    void OnPipelineInitialized() override;
    void OnPipelineShutdown() override;

    void OnStreamInstanceEvent(const SyncedData<StreamInstance>& instance, StreamEvent event);
    void OnSceneObjectEvent(const SyncedData<Handle<SceneObject>>& built, StreamEvent event);

    /// In dictionary order, whatever their case; none for an unknown group.
    std::vector<std::string> GetFilterKeys(std::string_view group) const;

    /// True for an unknown key.
    bool IsVisible(std::string_view group, std::string_view key) const;
    /// An object shows only while all its keys are visible.
    void SetVisibility(std::string_view group, std::string_view key, bool visible);

    /// True for an unknown key.
    bool IsHighlighted(std::string_view group, std::string_view key) const;
    /// Dims all objects but those of the key. For the key that is highlighted already, it ends the highlight.
    void SetHighlightFilter(std::string_view group, std::string_view key);

private:
    struct FilterData {
        bool visible = true;
    };

    struct Group {
        StringMap<std::unique_ptr<FilterData>> entries;
        std::vector<std::string> sortedKeys;
    };

    /// An object with the keys that it had when it was built.
    struct Member {
        Handle<SceneObject> object;
        std::vector<const FilterData*> entries;

        bool Has(const FilterData* entry) const;
    };

    void RegisterKey(const std::string& group, const std::string& key);
    void AddSceneObject(SceneObject& object);
    FilterData* GetFilterData(std::string_view group, std::string_view key) const;
    static void ApplyVisibility(const Member& member);
    void ApplyHighlight(const Member& member) const;

    Scene& m_Scene;
    const MetadataFilterSettings& m_Settings;
    const Layer m_SelectedLayer;
    const Layer m_OtherLayer;
    StringMap<Group> m_FilterGroups;
    std::vector<std::string> m_SortedGroups;
    /// One walk over these serves any key in a few milliseconds, so the keys keep no lists of their own.
    std::unordered_map<const SceneObject*, Member> m_SceneObjects;
    Subscription m_InstancesExpected;
    const FilterData* m_HighlightedFilterData = nullptr;
    std::shared_ptr<Material> m_PreviousOthersMaterial;
};

} // namespace Quarn

#include "streaming/nodes/metadata/MetadataFilter.h"

#include "core/Text.h"
#include "engine/render/RenderSettings.h"
#include "streaming/import/Metadata.h"
#include "streaming/import/SceneObjectExtension.h"
#include "streaming/nodes/ObjectVisibility.h"
#include "streaming/nodes/metadata/FilterLayers.h"
#include "streaming/runtime/EventHub.h"
#include "syncmodel/items/SyncObjectInstance.h"

namespace Quarn {
namespace {

void InsertSorted(std::vector<std::string>& names, const std::string& name) {
    const auto comesFirst = [](const std::string& a, const std::string& b) { return CollateIgnoringCase(a, b) < 0; };
    names.insert(std::ranges::upper_bound(names, name, comesFirst), name);
}

} // namespace

bool MetadataFilter::Member::Has(const FilterData* entry) const {
    return std::ranges::find(entries, entry) != entries.end();
}

MetadataFilter::MetadataFilter(EventHub& hub, Scene& scene, const MetadataFilterSettings& settings)
    : m_Scene(scene),
      m_Settings(settings),
      m_SelectedLayer(FilterLayers::Selected(scene)),
      m_OtherLayer(FilterLayers::Others(scene)),
      m_InstancesExpected(hub.Subscribe<InstancesExpectedEvent>(
          [this](const InstancesExpectedEvent& expected) { MakeRoomFor(m_SceneObjects, expected.count); })) {}

void MetadataFilter::OnPipelineInitialized() {
    auto& layerMaterials = m_Scene.System<RenderSettings>().layerMaterials;
    m_PreviousOthersMaterial = std::exchange(layerMaterials[m_OtherLayer], m_Settings.othersMaterial);
}

void MetadataFilter::OnPipelineShutdown() {
    m_Scene.System<RenderSettings>().layerMaterials[m_OtherLayer] = std::move(m_PreviousOthersMaterial);
    m_HighlightedFilterData = nullptr;
    m_SceneObjects.clear();
    m_FilterGroups.clear();
    m_SortedGroups.clear();
    m_Settings.groupsChanged.Raise(m_SortedGroups);
}

void MetadataFilter::OnStreamInstanceEvent(const SyncedData<StreamInstance>& instance, StreamEvent event) {
    const std::optional<SyncMetadata>& metadata = instance.data.instance->Metadata;
    if (event != StreamEvent::Added || !metadata)
        return;

    for (const std::string& name : m_Settings.m_Safelist) {
        const auto parameter = metadata->Parameters.find(name);
        if (parameter != metadata->Parameters.end() && !parameter->second.Value.empty())
            RegisterKey(name, parameter->second.Value);
    }
}

void MetadataFilter::RegisterKey(const std::string& group, const std::string& key) {
    if (m_FilterGroups.try_emplace(group).second) {
        InsertSorted(m_SortedGroups, group);
        m_Settings.groupsChanged.Raise(m_SortedGroups);
    }

    Group& keys = m_FilterGroups[group];
    if (std::unique_ptr<FilterData>& entry = keys.entries[key]; !entry) {
        entry = std::make_unique<FilterData>();
        InsertSorted(keys.sortedKeys, key);
        m_Settings.categoriesChanged.Raise(group, keys.sortedKeys);
    }
}

void MetadataFilter::OnSceneObjectEvent(const SyncedData<Handle<SceneObject>>& built, StreamEvent event) {
    if (event == StreamEvent::Added && built.data)
        AddSceneObject(*built.data);
    else if (event == StreamEvent::Removed)
        m_SceneObjects.erase(built.data.Get());
}

void MetadataFilter::AddSceneObject(SceneObject& object) {
    const Metadata* metadata = object.Find<Metadata>();
    if (!metadata)
        return;

    Member& member = m_SceneObjects[&object] = {.object = object, .entries = {}};
    bool knowsAllKeys = true;
    for (const std::string& name : m_Settings.m_Safelist) {
        const std::string& value = metadata->GetParameter(name);
        if (value.empty())
            continue;
        const FilterData* entry = GetFilterData(name, value);
        knowsAllKeys = entry != nullptr;
        if (!knowsAllKeys)
            break;
        member.entries.push_back(entry);
    }

    ApplyVisibility(member);
    if (m_HighlightedFilterData && knowsAllKeys)
        ApplyHighlight(member);
}

std::vector<std::string> MetadataFilter::GetFilterKeys(std::string_view group) const {
    const auto found = m_FilterGroups.find(group);
    return found == m_FilterGroups.end() ? std::vector<std::string>() : found->second.sortedKeys;
}

bool MetadataFilter::IsVisible(std::string_view group, std::string_view key) const {
    const FilterData* entry = GetFilterData(group, key);
    return !entry || entry->visible;
}

void MetadataFilter::SetVisibility(std::string_view group, std::string_view key, bool visible) {
    FilterData* entry = GetFilterData(group, key);
    if (!entry || std::exchange(entry->visible, visible) == visible)
        return;
    for (const auto& [address, member] : m_SceneObjects) {
        if (member.Has(entry))
            ApplyVisibility(member);
    }
}

bool MetadataFilter::IsHighlighted(std::string_view group, std::string_view key) const {
    const FilterData* entry = GetFilterData(group, key);
    return !entry || entry == m_HighlightedFilterData;
}

void MetadataFilter::SetHighlightFilter(std::string_view group, std::string_view key) {
    const FilterData* entry = GetFilterData(group, key);
    if (!entry)
        return;
    m_HighlightedFilterData = entry == m_HighlightedFilterData ? nullptr : entry;
    for (const auto& [address, member] : m_SceneObjects)
        ApplyHighlight(member);
}

MetadataFilter::FilterData* MetadataFilter::GetFilterData(std::string_view group, std::string_view key) const {
    const auto keys = m_FilterGroups.find(group);
    if (keys == m_FilterGroups.end())
        return nullptr;
    const auto entry = keys->second.entries.find(key);
    return entry == keys->second.entries.end() ? nullptr : entry->second.get();
}

void MetadataFilter::ApplyVisibility(const Member& member) {
    if (member.object) {
        const bool visible = std::ranges::all_of(member.entries, &FilterData::visible);
        ObjectVisibility::SetHidden(*member.object, HiddenBy::Filter, !visible);
    }
}

void MetadataFilter::ApplyHighlight(const Member& member) const {
    if (!member.object)
        return;
    if (m_HighlightedFilterData)
        SetLayerRecursively(*member.object, member.Has(m_HighlightedFilterData) ? m_SelectedLayer : m_OtherLayer);
    else
        SetLayerRecursively(*member.object, k_DefaultLayer);
}

} // namespace Quarn

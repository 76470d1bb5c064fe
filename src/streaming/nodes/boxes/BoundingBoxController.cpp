/*
 * Keeps one entry per streamed key, with its box, its built object and its load state, and decides
 * from it which of the two is on show. Assets bring the box, later events recolour it through
 * SetStreamState, and ShowInstance turns on either the box or the object. Entries lie packed in
 * m_Items, and m_Places finds a key's place by reading keys back through KeyAt, so the two have to
 * change together. UpdateInternal compares the live settings with those last applied and redoes
 * materials or visibility when they differ.
 */
#include "streaming/nodes/boxes/BoundingBoxController.h"

#include "engine/render/InstanceSet.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "streaming/nodes/AssetBounds.h"
#include "streaming/nodes/ObjectVisibility.h"
#include "streaming/runtime/EventHub.h"
#include "syncmodel/items/SyncObjectInstance.h"

#include <atomic>

namespace Quarn {
namespace {

// Clears or sets just the streaming reason, so an object that a filter hides as well stays hidden.
void ShowObject(const Handle<SceneObject>& object, bool shown) {
    if (object)
        ObjectVisibility::SetHidden(*object, HiddenBy::Streaming, !shown);
}

/// Marks an entry apart from every other of the process, in any controller, so that a note handed to the wrong one
/// or kept past the entry's end never matches.
std::uint64_t NewStamp() {
    // Relaxed order is enough, since stamps only have to differ and guard no other memory. The
    // first one is 1, so the 0 of a default Entry is not given out.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void HintStaticBatching(const Handle<SceneObject>& object) {
    if (!object)
        return;
    for (MeshVisual* visual : object->FindAllInChildren<MeshVisual>(Inactive::Include))
        visual->SetStaticBatching(true);
}

} // namespace

BoundingBoxController::BoundingBoxController(EventHub& hub, const BoundingBoxSettings& settings,
                                             const ExposedReferenceLookUp& resolver)
    : m_Hub(hub),
      m_Settings(settings),
      m_DefaultMaterialPresets(ToPresets(settings.defaultBoundingBoxMaterials)),
      m_DebugMaterialPresets(ToPresets(settings.debugBoundingBoxMaterials)),
      m_DisplayOnlyBoundingBoxes(settings.displayOnlyBoundingBoxes),
      m_UseDebugMaterials(settings.useDebugMaterials) {
    const Handle<SceneObject> root = settings.boundingBoxRoot.Resolve(resolver);
    // Either way the set gets an object of its own, so DestroyBoxes can destroy its owner and
    // leave the configured root in place.
    SceneObject& owner =
        root ? root->CreateChild("BoundingBoxes") : resolver.ReferencedScene().Create("BoundingBoxRoot");
    m_Boxes =
        owner.Add<InstanceSet>(*(settings.boundingBoxTemplate ? settings.boundingBoxTemplate : Primitives::Cube()));
    // A negative size has to become 0 before the cast, which would turn -1 into the largest
    // size_t.
    const auto pool = static_cast<size_t>(std::max(settings.initialBoundingBoxPoolSize, 0));
    m_Items.reserve(pool);
    m_Places.Reserve(pool, 0, KeyAt());
}

BoundingBoxController::~BoundingBoxController() {
    DestroyBoxes();
}

BoundingBoxController::MaterialPresets
BoundingBoxController::ToPresets(const std::vector<BoundingBoxMaterial>& materials) {
    MaterialPresets presets;
    for (const auto& [state, material] : materials) {
        // emplace reports false for a repeated state. This runs among the constructor's
        // initialisers, before the box set exists, so a throw leaves no object in the scene.
        if (!presets.emplace(state, material).second)
            throw std::invalid_argument("A list of bounding-box materials names a state twice.");
    }
    return presets;
}

void BoundingBoxController::OnPipelineInitialized() {
    m_Errors = m_Hub.Subscribe<StreamingErrorEvent>(std::bind_front(&BoundingBoxController::OnStreamingError, this));
    m_InstancesExpected = m_Hub.Subscribe<InstancesExpectedEvent>([this](const InstancesExpectedEvent& expected) {
        if (expected.count > m_Items.capacity())
            m_Items.reserve(expected.count);
        m_Places.Reserve(expected.count, m_Items.size(), KeyAt());
    });
}

void BoundingBoxController::OnPipelineShutdown() {
    // The subscriptions go first, so that no error or expected count arrives once the table is
    // emptied.
    m_Errors.Reset();
    m_InstancesExpected.Reset();
    m_Items.clear();
    m_Places.Clear();
    DestroyBoxes();
    MorvaneTaskNodeProcessor::OnPipelineShutdown();
}

void BoundingBoxController::OnAssetEvent(const SyncedData<StreamAsset>& asset, StreamEvent event) {
    if (!asset.key.key.IsKeyFor<SyncObjectInstance>())
        return;

    // A removal takes the second branch even when its bounds are valid. An entry whose object is
    // still built outlives its box there, and goes with the object's own removal.
    if (const auto bounds = ExtentOf(asset.data.boundingBox); bounds && event != StreamEvent::Removed) {
        PlaceBox(asset.key, *bounds);
    } else if (Entry* entry = Find(asset.key)) {
        ReleaseBox(*entry);
        if (!entry->sceneObject)
            Erase(asset.key);
        else if (event != StreamEvent::Removed)
            ShowInstance(*entry, true); // Without a box it is no longer filtered, so nothing else would show it.
    }
}

void BoundingBoxController::OnAssetEnd() {
    const Bounds bounds = m_GlobalBounds.value_or(Bounds{});
    Log::Debug("[Bounding Box Controller]: {}", Describe(bounds));
    m_Settings.onGlobalBoundsCalculated.Raise(bounds);
}

void BoundingBoxController::OnFilteredAssetEvent(const SyncedData<StreamAsset>& asset, StreamEvent event) {
    Entry* entry = Find(asset.key);
    if (event == StreamEvent::Added) {
        SetStreamState(entry, StreamState::FilteredAsset);
    } else if (event == StreamEvent::Removed && entry) {
        SetStreamState(entry, StreamState::Removed);
        ShowBox(*entry, true);
    }
}

void BoundingBoxController::OnInstanceEvent(const SyncedData<StreamInstance>& instance, StreamEvent event) {
    // A key without an entry gives null here, which SetStreamState ignores.
    if (event == StreamEvent::Added)
        SetStreamState(Find(instance.key), StreamState::Instance);
}

void BoundingBoxController::OnInstanceDataEvent(const SyncedData<StreamInstanceData>& data, StreamEvent event) {
    if (event == StreamEvent::Added)
        SetStreamState(Find(data.key), StreamState::InstanceData);
}

void BoundingBoxController::OnSceneObjectEvent(const SyncedData<Handle<SceneObject>>& built, StreamEvent event) {
    if (event == StreamEvent::Added) {
        const std::uint32_t place = Emplace(built.key);
        // Counted before the handle is stored, and only if the entry had no object, so that
        // replacing an object leaves the count alone.
        m_SceneObjectCount += !m_Items[place].entry.sceneObject;
        SetSceneObject(place, built.data);
        OnSceneObjectAdded(m_Items[place].entry);
    } else if (const auto found = event == StreamEvent::Removed ? PlaceOf(built.key) : std::nullopt) {
        Entry& entry = m_Items[*found].entry;
        m_SceneObjectCount -= static_cast<bool>(entry.sceneObject);
        SetSceneObject(*found, {});
        ShowBox(entry, true);
        if (!entry.hasBox)
            Erase(built.key);
    }
}

void BoundingBoxController::OnSceneObjectAdded(Entry& entry) {
    SetStreamState(&entry, StreamState::SceneObject);
    // The object takes over the visibility of its box, which is read before ShowInstance hides
    // that box. With no box to follow, the object shows.
    ShowInstance(entry, !entry.hasBox || m_Boxes->IsVisible(entry.box));
    if (m_Settings.useStaticBatching)
        CombineForStaticBatching(entry);
}

void BoundingBoxController::OnVisibilityEvent(const SyncedData<SeenObject>& seen, StreamEvent event) {
    if (const Entry* entry = Find(seen); entry && event != StreamEvent::Changed)
        ShowInstance(*entry, event == StreamEvent::Added);
}

void BoundingBoxController::OnStreamingError(const StreamingErrorEvent& error) {
    Entry* entry = Find(error.Key);
    // The error's bounds serve only a key that has no box yet. The pointer is taken again from
    // PlaceBox, since adding an entry may move the others.
    if (const auto bounds = ExtentOf(error.BoundingBox); bounds && (!entry || !entry->hasBox))
        entry = &PlaceBox(error.Key, *bounds);
    if (!entry)
        return;
    SetStreamState(entry, StreamState::Invalid);
    ShowBox(*entry, true);
}

std::vector<StreamState> BoundingBoxController::ShownBoxes() const {
    std::vector<StreamState> states;
    for (const auto& [key, entry] : m_Items) {
        if (entry.hasBox && m_Boxes->IsVisible(entry.box))
            states.push_back(entry.streamState);
    }
    return states;
}

void BoundingBoxController::UpdateInternal(float) {
    // exchange has stored the new value by the time the loop runs, so ApplyMaterial already picks
    // from the new presets.
    if (std::exchange(m_UseDebugMaterials, m_Settings.useDebugMaterials) != m_Settings.useDebugMaterials) {
        for (const auto& [key, entry] : m_Items)
            ApplyMaterial(entry);
    }

    const bool onlyBoxes = m_Settings.displayOnlyBoundingBoxes;
    if (std::exchange(m_DisplayOnlyBoundingBoxes, onlyBoxes) != onlyBoxes) {
        for (const auto& [key, entry] : m_Items) {
            if (entry.sceneObject)
                ShowInstance(entry, true);
        }
    }
}

BoundingBoxController::Entry* BoundingBoxController::Find(const StreamKey& key) {
    const auto place = PlaceOf(key);
    return place ? &m_Items[*place].entry : nullptr;
}

std::optional<std::uint32_t> BoundingBoxController::PlaceOf(const StreamKey& key) const {
    return m_Places.Find(key, KeyAt());
}

std::uint32_t BoundingBoxController::Emplace(const StreamKey& key) {
    if (const auto place = PlaceOf(key))
        return *place;
    // push_back may reallocate, so a pointer or reference to an entry must not be used past a call
    // that can come here.
    m_Items.push_back({key, {.stamp = NewStamp()}});
    const auto place = static_cast<std::uint32_t>(m_Items.size() - 1);
    m_Places.Add(place, m_Items.size(), KeyAt());
    return place;
}

const BoundingBoxController::Entry* BoundingBoxController::Find(const SyncedData<SeenObject>& record) {
    PlaceNote* note = record.data.note;
    // A note goes stale when Erase moves or drops entries. If it says place 5 and that entry now
    // sits at 2, place 5 is past the end or carries another stamp; the key is then looked up and
    // the note rewritten to 2.
    if (note && note->place < m_Items.size() && m_Items[note->place].entry.stamp == note->stamp)
        return &m_Items[note->place].entry;
    const auto place = PlaceOf(record.key);
    if (!place)
        return nullptr;
    Entry& entry = m_Items[*place].entry;
    if (note)
        *note = {entry.stamp, *place};
    return &entry;
}

void BoundingBoxController::SetSceneObject(std::uint32_t place, const Handle<SceneObject>& object) {
    m_Items[place].entry.sceneObject = object;
}

void BoundingBoxController::Erase(const StreamKey& key) {
    const auto place = PlaceOf(key);
    if (!place)
        return;
    // The index goes first because it reads keys out of m_Items: the erased key must still be at
    // its place here, and the last key at its old one when Move runs. Erasing place 1 of 4 brings
    // entry 3 to place 1 and leaves 3 items.
    m_Places.Remove(*place, KeyAt());
    const auto last = static_cast<std::uint32_t>(m_Items.size() - 1);
    if (*place != last) {
        m_Places.Move(last, *place, KeyAt());
        m_Items[*place] = std::move(m_Items[last]);
    }
    m_Items.pop_back();
}

BoundingBoxController::Entry& BoundingBoxController::PlaceBox(const StreamKey& key, const Bounds& bounds) {
    // The first box starts the union by itself, as a default Bounds could draw in space that no
    // box covers. Later calls only enlarge it, and ReleaseBox does not shrink it.
    m_GlobalBounds = m_GlobalBounds.value_or(bounds);
    m_GlobalBounds->Include(bounds);

    Entry& entry = m_Items[Emplace(key)].entry;
    if (entry.hasBox) {
        m_Boxes->Place(entry.box, bounds.Center(), bounds.Size());
    } else {
        entry.box = m_Boxes->Add(bounds.Center(), bounds.Size(), nullptr, false);
        // Set before ApplyMaterial, which does nothing for an entry without a box.
        entry.hasBox = true;
        ApplyMaterial(entry);
    }
    return entry;
}

void BoundingBoxController::ReleaseBox(Entry& entry) {
    if (std::exchange(entry.hasBox, false))
        m_Boxes->Remove(entry.box);
    // Assigned directly, as SetStreamState would refuse to leave Invalid; a box placed later
    // starts afresh.
    entry.streamState = StreamState::Asset;
}

void BoundingBoxController::SetStreamState(Entry* entry, StreamState state) {
    // A failure stays on show for as long as the instance is part of the model.
    if (!entry || entry->streamState == StreamState::Invalid)
        return;
    entry->streamState = state;
    ApplyMaterial(*entry);
}

void BoundingBoxController::ApplyMaterial(const Entry& entry) {
    const MaterialPresets& presets = m_UseDebugMaterials ? m_DebugMaterialPresets : m_DefaultMaterialPresets;
    // A state without a preset leaves the box with the material it has.
    if (const auto preset = presets.find(entry.streamState); entry.hasBox && preset != presets.end())
        m_Boxes->SetMaterial(entry.box, preset->second);
}

void BoundingBoxController::ShowBox(const Entry& entry, bool shown) {
    if (entry.hasBox)
        m_Boxes->SetVisible(entry.box, shown);
}

void BoundingBoxController::ShowInstance(const Entry& entry, bool shown) {
    // With an object and boxes not forced, shown turns the object on and the box off; otherwise
    // the box alone shows. When shown is false, both go off.
    const bool asBox = m_DisplayOnlyBoundingBoxes || !entry.sceneObject;
    ShowBox(entry, shown && asBox);
    ShowObject(entry.sceneObject, shown && !asBox);
}

void BoundingBoxController::CombineForStaticBatching(const Entry& added) {
    // Hints wait until the object count equals the entry count: with three entries, the third
    // object marks them all at once. After that each object is marked as it arrives.
    if (m_IsCombined) {
        HintStaticBatching(added.sceneObject);
    } else if (m_SceneObjectCount == m_Items.size()) {
        m_IsCombined = true;
        for (const auto& [key, entry] : m_Items)
            HintStaticBatching(entry.sceneObject);
    }
}

void BoundingBoxController::DestroyBoxes() {
    // Both the shutdown and the destructor come here, so an empty handle has to be let through.
    if (m_Boxes)
        m_Boxes->Owner().DestroyNow();
}

} // namespace Quarn

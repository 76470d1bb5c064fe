/*
 * Keeps a map from stream keys to bindings in step with the objects that are built and removed,
 * and tells listeners of each change. The map is updated before the event is raised, so a listener
 * that calls `Get` already sees the new state.
 */
#include "streaming/nodes/tracker/ObjectTracker.h"

#include "engine/scene/SceneObject.h"
#include "streaming/import/SyncObjectBinding.h"
#include "streaming/runtime/EventHub.h"

namespace Quarn {

ObjectTracker::ObjectTracker(EventHub& hub)
    : m_InstancesExpected(hub.Subscribe<InstancesExpectedEvent>(
          [this](const InstancesExpectedEvent& expected) { MakeRoomFor(m_SyncObjectBindings, expected.count); })) {}

void ObjectTracker::OnStreamEvent(const SyncedData<Handle<SceneObject>>& built, StreamEvent event) {
    // Objects without a binding are passed over: no entry, no event.
    Handle<SyncObjectBinding> binding = built.data ? built.data->Find<SyncObjectBinding>() : nullptr;
    if (!binding)
        return;

    if (event == StreamEvent::Added) {
        m_SyncObjectBindings[built.key] = binding;
    } else if (event == StreamEvent::Removed) {
        m_SyncObjectBindings.erase(built.key);
        // Listeners recognise a removal by the empty handle.
        binding.Reset();
    }
    onSyncObjectBindingUpdated.Raise(built.key, binding);
}

Handle<SyncObjectBinding> ObjectTracker::Get(const StreamKey& key) const {
    const auto found = m_SyncObjectBindings.find(key);
    return found == m_SyncObjectBindings.end() ? nullptr : found->second;
}

} // namespace Quarn

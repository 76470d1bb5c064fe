/*
 * Answers mute questions from the room's records and turns a request to follow a collaborator into
 * store actions. The functions keep no state, and an id that is not found counts as not muted and
 * cannot be followed.
 */
#include "collaboration/ui/CollaboratorView.h"

#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/scene/SceneObject.h"

namespace Quarn::CollaboratorView {

bool IsLocallyMuted(const RoomConnectionStateData& room, const std::string& matchmakerId) {
    const NetworkUserData* user = room.FindAnyone(matchmakerId);
    return user && user->voiceStateData.isLocallyMuted;
}

// Either kind of mute is enough, whereas IsLocallyMuted ignores the server's.
bool IsMuted(const RoomConnectionStateData& room, const std::string& matchmakerId) {
    const NetworkUserData* user = room.FindAnyone(matchmakerId);
    return user && (user->voiceStateData.isLocallyMuted || user->voiceStateData.isServerMuted);
}

void Follow(const UIStateManager& store, const std::string& matchmakerId) {
    const NetworkUserData* user = store.roomConnectionStateData().FindUser(matchmakerId);
    if (!user)
        return;
    if (store.stateData().navigationState.navigationMode == NavigationMode::VR) {
        // VR moves the viewer once to the avatar's current position and returns, without starting
        // to follow.
        if (const SceneObject* avatar = user->visualRepresentation.Get())
            Dispatcher::Dispatch(ActionTypes::Teleport, avatar->Position());
        return;
    }
    // Walking is switched off before following starts.
    Dispatcher::Dispatch(ActionTypes::DisableWalk);
    Dispatcher::Dispatch(ActionTypes::FollowUser, *user);
}

} // namespace Quarn::CollaboratorView

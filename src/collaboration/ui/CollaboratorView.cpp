#include "collaboration/ui/CollaboratorView.h"

#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/scene/SceneObject.h"

namespace Quarn::CollaboratorView {

std::optional<Color> ColorOf(const UIStateManager& store, int colorIndex) {
    if (colorIndex == -1)
        return k_BubbleColorRegular;
    const auto& palette = store.stateData().colorPalette;
    if (colorIndex < -1 || static_cast<size_t>(colorIndex) >= palette.size())
        return std::nullopt;
    return palette[static_cast<size_t>(colorIndex)];
}

const NetworkUserData* FindUser(const RoomConnectionStateData& room, const std::string& matchmakerId) {
    for (const NetworkUserData& user : room.users)
        if (user.matchmakerId == matchmakerId)
            return &user;
    return nullptr;
}

bool IsLocallyMuted(const RoomConnectionStateData& room, const std::string& matchmakerId) {
    const NetworkUserData* user = FindUser(room, matchmakerId);
    return user && user->voiceStateData.isLocallyMuted;
}

bool IsMuted(const RoomConnectionStateData& room, const std::string& matchmakerId) {
    const NetworkUserData* user = FindUser(room, matchmakerId);
    return user && (user->voiceStateData.isLocallyMuted || user->voiceStateData.isServerMuted);
}

void Follow(const UIStateManager& store, const std::string& matchmakerId) {
    const NetworkUserData* user = FindUser(store.roomConnectionStateData(), matchmakerId);
    if (!user)
        return;
    if (store.stateData().navigationState.navigationMode == NavigationMode::VR) {
        if (const SceneObject* avatar = user->visualRepresentation.Get())
            Dispatcher::Dispatch(ActionTypes::Teleport, avatar->Position());
        return;
    }
    Dispatcher::Dispatch(ActionTypes::DisableWalk);
    Dispatcher::Dispatch(ActionTypes::FollowUser, *user);
}

} // namespace Quarn::CollaboratorView

#include "app/state/records/UISessionStateData.h"

#include <tuple>

namespace Quarn {

namespace {

const UserIdentity* FindUser(const ProjectRoom& room, const std::string& matchmakerId) {
    const auto user = std::ranges::find(room.users, matchmakerId, &UserIdentity::matchmakerId);
    return user == room.users.end() ? nullptr : &*user;
}

} // namespace

const ProjectRoom* SessionState::FindRoom(const std::string& serverProjectId) const {
    const auto room =
        std::ranges::find_if(rooms, [&](const ProjectRoom& each) { return each.IsRoomOf(serverProjectId); });
    return room == rooms.end() ? nullptr : room;
}

UserIdentity SessionState::FindIdentity(const std::string& matchmakerId) const {
    if (userIdentity.matchmakerId == matchmakerId)
        return userIdentity;
    for (const ProjectRoom& room : rooms) {
        if (const UserIdentity* identity = FindUser(room, matchmakerId))
            return *identity;
    }
    const UserIdentity* guest = FindUser(linkSharedProjectRoom, matchmakerId);
    return guest ? *guest : UserIdentity{};
}

bool SessionState::operator==(const SessionState& other) const {
    const auto compared = [](const SessionState& state) {
        return std::tie(state.collaborationState, state.loggedState, state.projectListState, state.user,
                        state.isInPrivateMode, state.rooms, state.linkShareLoggedOut, state.linkSharePermission,
                        state.linkSharedProjectRoom);
    };
    return compared(*this) == compared(other);
}

} // namespace Quarn

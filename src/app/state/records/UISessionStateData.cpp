/*
 * Looks up rooms and identities in the session and compares sessions. The searches are linear and
 * take the first match.
 */
#include "app/state/records/UISessionStateData.h"

#include <tuple>

namespace Quarn {

// The result points into the shared list, so it is valid only while some copy of that list is
// alive.
const ProjectRoom* SessionState::FindRoom(const std::string& serverProjectId) const {
    const auto room =
        std::ranges::find_if(rooms, [&](const ProjectRoom& each) { return each.IsRoomOf(serverProjectId); });
    return room == rooms.end() ? nullptr : room;
}

// The local user comes first, then the listed rooms, then the link's room. The result is a copy,
// so it outlives the rooms.
UserIdentity SessionState::FindIdentity(const std::string& matchmakerId) const {
    if (userIdentity.matchmakerId == matchmakerId)
        return userIdentity;
    for (const ProjectRoom& room : rooms) {
        if (const UserIdentity* identity = room.FindUser(matchmakerId))
            return *identity;
    }
    const UserIdentity* guest = linkSharedProjectRoom.FindUser(matchmakerId);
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

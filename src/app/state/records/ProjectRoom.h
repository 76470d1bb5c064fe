#pragma once

#include "core/DateTime.h"
#include "services/projectserver/RuntimeProject.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Quarn {

/// Who a user is in a room.
struct UserIdentity {
    std::string matchmakerId;
    /// Into the colour palette of the UI record.
    int colorIndex = 0;
    std::string fullName;
    DateTime connectionTimeStamp;
    std::string tolvaParticipantId;

    /// The local user while in no room.
    static UserIdentity OutsideRoom(std::string fullName, DateTime since = DateTime::Min()) {
        return {.colorIndex = -1, .fullName = std::move(fullName), .connectionTimeStamp = since};
    }

    bool operator==(const UserIdentity&) const = default;
};

/// A project and the other users who have it open.
struct ProjectRoom {
    /// None in the empty room.
    RuntimeProjectPtr project;
    std::vector<UserIdentity> users;

    bool IsRoomOf(const std::string& serverProjectId) const {
        return project && project->serverProjectId() == serverProjectId;
    }
    /// The identity of a user present, or none.
    const UserIdentity* FindUser(const std::string& matchmakerId) const {
        const auto user = std::ranges::find(users, matchmakerId, &UserIdentity::matchmakerId);
        return user == users.end() ? nullptr : &*user;
    }

    bool operator==(const ProjectRoom&) const = default;
};

} // namespace Quarn

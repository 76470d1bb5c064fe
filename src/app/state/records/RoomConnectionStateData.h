#pragma once

#include "core/DateTime.h"
#include "core/Handle.h"
#include "syncmodel/stream/StreamKey.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Quarn {

class NetworkUser;
class SceneObject;
class VoiceParticipant;

struct VoiceStateData {
    /// From 0 to 1.
    float micVolume = 0;
    bool isTransmitting = false;
    /// Silenced on this device only.
    bool isLocallyMuted = false;
    /// Silenced for everybody, which is how every user starts.
    bool isServerMuted = true;
};

/// One participant of the open project's room.
struct NetworkUserData {
    std::string matchmakerId;
    DateTime lastUpdateTimeStamp;
    Handle<NetworkUser> networkUser;
    /// The object that carries the participant's avatar.
    Handle<SceneObject> visualRepresentation;
    StreamKey selectedStreamKey;
    Handle<SceneObject> selectedObject;
    Handle<VoiceParticipant> tolvaParticipant;
    VoiceStateData voiceStateData;

    /// Selection and voice are not compared.
    bool operator==(const NetworkUserData& other) const {
        return matchmakerId == other.matchmakerId && lastUpdateTimeStamp == other.lastUpdateTimeStamp &&
               networkUser == other.networkUser && visualRepresentation == other.visualRepresentation;
    }
};

/// The room record.
struct RoomConnectionStateData {
    NetworkUserData localUser;
    /// Everybody else.
    std::vector<NetworkUserData> users;

    /// Somebody else in the room by matchmaker id, or none.
    const NetworkUserData* FindUser(const std::string& matchmakerId) const {
        const auto user = std::ranges::find(users, matchmakerId, &NetworkUserData::matchmakerId);
        return user == users.end() ? nullptr : &*user;
    }
    NetworkUserData* FindUser(const std::string& matchmakerId) {
        return const_cast<NetworkUserData*>(std::as_const(*this).FindUser(matchmakerId));
    }
    /// Anybody in the room, the local user included.
    const NetworkUserData* FindAnyone(const std::string& matchmakerId) const {
        if (const NetworkUserData* user = FindUser(matchmakerId))
            return user;
        return !matchmakerId.empty() && localUser.matchmakerId == matchmakerId ? &localUser : nullptr;
    }

    bool operator==(const RoomConnectionStateData&) const = default;
};

} // namespace Quarn

/*
 * Merges what the matchmaker, the game network and the voice service report about people into the
 * store's session and room records, and drives the remote avatars from them. The matchmaker says
 * who is present, the game network delivers poses, selections and microphone levels, and either
 * may announce a user first, so whichever comes second completes the entry. m_LiveNetworkUsers
 * holds networked objects by matchmaker id, and m_Parked holds users who left the room while their
 * object still exists. In the other direction, each late update sends the local pose and
 * microphone level.
 */
#include "collaboration/store/CollaborationController.h"

#include "app/shell/utilities/UIUtils.h"
#include "app/state/UIStateManager.h"
#include "collaboration/avatars/Avatar.h"
#include "collaboration/store/LocalViewPose.h"
#include "core/DateTime.h"
#include "core/TimeSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "platform/Log.h"
#include "streaming/import/SyncObjectBinding.h"
#include "streaming/nodes/tracker/ISyncObjectBindingDatabase.h"
#include "syncmodel/items/SyncObjectInstance.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace Quarn {
namespace {

// The level travels as the four bytes of its float, lowest byte first, whatever the byte order of
// the machine. For example, 0.5 has the bits 0x3F000000 and is sent as 00 00 00 3F.
NetworkedTypeDescriptor MicInputDescriptor() {
    return {[](const NetworkValue& value) {
                const auto bits = std::bit_cast<uint32_t>(std::get<float>(value));
                Netcode::Bytes bytes(4);
                for (int i = 0; i < 4; ++i)
                    bytes[i] = std::byte(bits >> (8 * i));
                return bytes;
            },
            [](const Netcode::Bytes& bytes) -> std::optional<NetworkValue> {
                // A short or non-finite level is a peer's fault.
                if (bytes.size() < 4)
                    return std::nullopt;
                // Must start at zero, because the bytes are combined with OR.
                uint32_t bits = 0;
                for (int i = 0; i < 4; ++i)
                    bits |= std::to_integer<uint32_t>(bytes[i]) << (8 * i);
                const float level = std::bit_cast<float>(bits);
                if (!std::isfinite(level))
                    return std::nullopt;
                // A finite level outside the range is corrected, not refused: 1.5 becomes 1 and
                // -0.2 becomes 0.
                return std::clamp(level, 0.0f, 1.0f);
            }};
}

// Used for the local player and for remote ones, so both kinds of entry carry the same fields.
UserIdentity IdentityOf(const PlayerInfo& player) {
    return {.matchmakerId = player.Id,
            .colorIndex = player.ColorIndex,
            .fullName = player.Name,
            .connectionTimeStamp = player.Connected,
            .tolvaParticipantId = player.VoiceChatId};
}

std::string DisplayName(const SessionState& session) {
    return session.user ? session.user->DisplayName : std::string();
}

/// The identity list of the room that a player is in: a listed room, else the link-shared one.
std::vector<UserIdentity>* RoomUsers(const std::string& roomId, std::vector<ProjectRoom>& rooms) {
    // The result points into the caller's vector, so it holds only until that vector is resized or
    // moved away.
    for (ProjectRoom& room : rooms) {
        if (room.IsRoomOf(roomId))
            return &room.users;
    }
    // On null the callers fall back to the users of linkSharedProjectRoom.
    return nullptr;
}

} // namespace

// Attaches the parts that must work from the beginning: store hooks, the microphone value's
// format, the game session and the waiting voice request. Arrivals, departures and status changes
// reach the handlers only after ConnectMultiplayerEvents.
CollaborationController::CollaborationController(Parts parts) : m_Parts(parts) {
    UIStateManager& store = m_Parts.store;
    m_Hooks += store.Hooks().collaboration.Attach(*this);
    m_Hooks += store.Hooks().matchmaker.Attach(m_Parts.matchmaker);
    NetworkUser::RegisterDescriptorKey(k_MicInputKey, MicInputDescriptor());
    // The game session follows the room's allocation.
    m_Hooks += m_Parts.matchmaker.OnNetcodeAllocation.Subscribe([this](const std::optional<NetcodeServerInfo>& info) {
        // No allocation means no game server for the room, so the running game session is ended.
        if (!info) {
            m_Parts.netcode.Disconnect();
            return;
        }
        // The session id is passed on as raw bytes, with no text conversion.
        const auto bytes = std::as_bytes(std::span(info->SessionId));
        m_Parts.netcode.Connect(info->IP, info->Port, Netcode::Bytes(bytes.begin(), bytes.end()));
    });
    // Voice needs the login and the session, not the game server: a room without one still talks.
    m_Hooks += m_Parts.matchmaker.OnRoomIdentity.Subscribe([this] {
        m_HasSession = true;
        // The exchange clears the flag before the request, so one waiting request is issued once
        // even if the identity is announced again.
        if (std::exchange(m_ChannelWaitsForRoom, false))
            RequestChannel();
    });
    EnableMicInput(!store.roomConnectionStateData().localUser.voiceStateData.isServerMuted);
}

CollaborationController::~CollaborationController() = default;

void CollaborationController::ConnectMultiplayerEvents() {
    MatchmakerManager& matchmaker = m_Parts.matchmaker;
    m_Events += matchmaker.OnPlayerDisconnected.Subscribe([this](const PlayerInfo& p) {
        RemovePlayerFromSession(p);
        RemovePlayerFromRoom(p);
    });
    // The session entry has to come first: AddPlayerToRoom reads the name, colour and voice id
    // back from the session through GetUserIdentityFromSession.
    m_Events += matchmaker.OnPlayerConnected.Subscribe([this](const PlayerInfo& p) {
        AddPlayerToSession(p);
        AddPlayerToRoom(p);
    });
    m_Events += matchmaker.OnLobbyConnectionStatusChanged.Subscribe(
        [this](const ConnectionStatusDetails& d) { OnLobbyStatusChanged(d); });
    m_Events += matchmaker.OnRoomConnectionStatusChanged.Subscribe(
        [this](const ConnectionStatusDetails& d) { OnRoomStatusChanged(d); });
    m_Events += m_Parts.netcode.OnStatusChanged.Subscribe(
        [this](const ConnectionStatusDetails& d) { OnNetcodeStatusChanged(d); });
    m_Events += NetworkUser::OnUserTemplateCreated.Subscribe(
        [this](const std::string& id, NetworkUser& user) { OnNetcodeUserEntered(id, user); });
    m_Events += NetworkUser::OnUserTemplateDestroyed.Subscribe(
        [this](const std::string& id, NetworkUser& user) { OnNetcodeUserLeft(id, &user); });
    // Completes selections that named an object before it was streamed in.
    m_Events += SyncObjectBinding::OnCreated.Subscribe([this](SceneObject& object) { SetUserSelectedObject(object); });
    m_Events += m_Parts.voice.onTolvaParticipantJoined.Subscribe(
        [this](VoiceParticipant& participant) { AssignParticipant(participant); });
    m_Events += m_Parts.voice.onConnectionLost.Subscribe([this] { OnVoiceLost(); });
}

// The store seen through the interface whose Edit calls the handlers use to change records in
// place.
ICollaborationStore& CollaborationController::Records() const {
    return m_Parts.store;
}

// The id is read only once a project is known to be open. A player in another room is still listed
// in the session but never enters the room record.
bool CollaborationController::IsOpenRoom(const std::string& roomId) const {
    const auto& project = m_Parts.store.projectStateData();
    return project.HasOpenProject() && project.activeProject->serverProjectId() == roomId;
}

NetworkUserData* CollaborationController::FindUser(const std::string& matchmakerId) {
    return Records().EditRoom().FindUser(matchmakerId);
}

// The state is a set of flags, one for each connection. With matchmaker and room connected, losing
// the room removes ConnectedRoom and leaves ConnectedMatchmaker. No event is sent from here; that
// is left to the callers.
void CollaborationController::SetState(CollaborationState state) {
    SessionState& session = Records().EditSession();
    if (session.collaborationState == state)
        return;
    session.collaborationState = state;
    Log::Info("Collaboration state: {}", static_cast<int>(state));
}

// Statuses other than Connected and Disconnected pass without effect, here and in the two handlers
// below.
void CollaborationController::OnLobbyStatusChanged(const ConnectionStatusDetails& details) {
    SessionState& session = Records().EditSession();
    if (details.Status == MultiplayerConnectionStatus::Connected) {
        SetState(session.collaborationState | CollaborationState::ConnectedMatchmaker);
        Records().ForceSendSessionStateChangedEvent();
        Log::Info("OnLobbyStatusChanged TryConsumeDeepLink");
        // A request that waited for the lobby is tried now, after the record already shows the
        // connection.
        Records().TryConsumeInteropRequest();
    } else if (details.Status == MultiplayerConnectionStatus::Disconnected) {
        SetState(WithoutFlag(session.collaborationState, CollaborationState::ConnectedMatchmaker));
        ClearSessionUIState();
    }
}

void CollaborationController::OnRoomStatusChanged(const ConnectionStatusDetails& details) {
    SessionState& session = Records().EditSession();
    if (details.Status == MultiplayerConnectionStatus::Connected) {
        SetState(session.collaborationState | CollaborationState::ConnectedRoom);
        Records().ForceSendSessionStateChangedEvent();
    } else if (details.Status == MultiplayerConnectionStatus::Disconnected) {
        SetState(WithoutFlag(session.collaborationState, CollaborationState::ConnectedRoom));
        // The channel is left before the logout, the same order as in OnApplicationQuit.
        m_Parts.voice.LeaveChannel();
        m_Parts.voice.Logout();
        // Both voice flags are dropped so that the next room starts its voice from the beginning
        // and not from a half-finished attempt.
        m_VoiceStarting = false;
        m_ChannelWaitsForRoom = false;
        // A room stream that opens again names a new session, and a new game session follows it.
        m_HasSession = false;
        m_WantedServerMuted.reset();
        m_HeldMuteToken.reset();
        ++m_MuteRequests;
        // Out of the room is out of its game session too: the others would see a frozen avatar, and this viewer
        // would keep receiving the values of users it no longer lists.
        m_Parts.netcode.Disconnect();
        StopVoiceRetries();
        ResetLocalUser();
        ClearRoomUIState();
    }
}

// Losing the game session empties the room's user list. Users return to it as their networked
// objects reappear, since OnNetcodeUserEntered adds an entry for an id that it does not find.
void CollaborationController::OnNetcodeStatusChanged(const ConnectionStatusDetails& details) {
    SessionState& session = Records().EditSession();
    if (details.Status == MultiplayerConnectionStatus::Connected) {
        SetState(session.collaborationState | CollaborationState::ConnectedNetcode);
        Records().ForceSendSessionStateChangedEvent();
    } else if (details.Status == MultiplayerConnectionStatus::Disconnected) {
        SetState(WithoutFlag(session.collaborationState, CollaborationState::ConnectedNetcode));
        ClearRoomUIState();
    }
}

void CollaborationController::ResetLocalUser() {
    StopVoiceRetries();
    // Replacing the whole record also drops the matchmaker id, the networked object and the voice
    // participant.
    Records().EditRoom().localUser = NetworkUserData{};
    // The default voice state is muted for everybody, so the level is not measured.
    EnableMicInput(false);
}

// Outside the lobby nobody's presence is known, so the listed rooms stay but their users go. The
// local user keeps the display name and gets the present time.
void CollaborationController::ClearSessionUIState() {
    SessionState& session = Records().EditSession();
    session.userIdentity = UserIdentity::OutsideRoom(DisplayName(session), SystemTime()->UtcNow());
    // The list is edited as a copy and then assigned back as a whole.
    std::vector<ProjectRoom> rooms = session.rooms.ToVector();
    for (ProjectRoom& room : rooms)
        room.users.clear();
    session.rooms = std::move(rooms);
    Records().ForceSendSessionStateChangedEvent();
}

// Avatars are scene objects and must be destroyed before the entries that refer to them are
// dropped. A second run is harmless: the room and the game session may both disconnect, and the
// later call finds both lists empty.
void CollaborationController::ClearRoomUIState() {
    RoomConnectionStateData& room = Records().EditRoom();
    for (NetworkUserData& user : room.users) {
        if (SceneObject* avatar = user.visualRepresentation.Get())
            avatar->Destroy();
    }
    room.users.clear();
    // Parked users are no longer in room.users, so their hidden avatars need a pass of their own.
    // The exchange empties the member before the loop begins.
    for (auto& [id, user] : std::exchange(m_Parked, {})) {
        if (SceneObject* avatar = user.visualRepresentation.Get())
            avatar->Destroy();
    }
    Records().ForceSendConnectionChangedEvent();
}

// An id that is already listed is overwritten in place, so a repeated arrival refreshes the name
// or colour without adding a second entry. The local player goes into userIdentity and not into a
// room's list.
void CollaborationController::AddPlayerToSession(const PlayerInfo& player) {
    SessionState& session = Records().EditSession();
    const UserIdentity identity = IdentityOf(player);
    if (player.IsSelf) {
        session.userIdentity = identity;
    } else {
        std::vector<ProjectRoom> rooms = session.rooms.ToVector();
        std::vector<UserIdentity>* users = RoomUsers(player.RoomId, rooms);
        if (!users)
            users = &session.linkSharedProjectRoom.users;
        const auto same = std::ranges::find(*users, player.Id, &UserIdentity::matchmakerId);
        if (same != users->end())
            *same = identity;
        else
            users->push_back(identity);
        // Written back only after the edit, because users may point into this vector.
        session.rooms = std::move(rooms);
    }
    Records().ForceSendSessionStateChangedEvent();
}

// The counterpart of AddPlayerToSession, with the same choice of list. An id that is not there is
// simply not erased, and the event is sent all the same.
void CollaborationController::RemovePlayerFromSession(const PlayerInfo& player) {
    SessionState& session = Records().EditSession();
    if (player.IsSelf) {
        session.userIdentity = UserIdentity::OutsideRoom(DisplayName(session));
    } else {
        std::vector<ProjectRoom> rooms = session.rooms.ToVector();
        std::vector<UserIdentity>* users = RoomUsers(player.RoomId, rooms);
        if (!users)
            users = &session.linkSharedProjectRoom.users;
        std::erase_if(*users, [&](const UserIdentity& identity) { return identity.matchmakerId == player.Id; });
        session.rooms = std::move(rooms);
    }
    Records().ForceSendSessionStateChangedEvent();
}

// Reads the identity from the session, so that has to be filled before. Name, colour and initials
// are set together, which lets the same call serve for a new avatar and for changed details.
void CollaborationController::ShowIdentity(Avatar& avatar, const std::string& matchmakerId) {
    const UserIdentity identity = m_Parts.store.GetUserIdentityFromSession(matchmakerId);
    avatar.Owner().SetName("Avatar - " + identity.fullName);
    avatar.SetFullName(identity.fullName);
    avatar.SetColor(m_Parts.store.stateData().PaletteColor(identity.colorIndex));
    avatar.SetInitials(UIUtils::CreateInitialsFor(identity.fullName));
    Log::Info("Showing the avatar of {} ({}) in colour {}", identity.fullName, avatar.Initials(), identity.colorIndex);
}

// Adds the matchmaker's half of a user. If the game network announced the user first, the entry
// and the avatar exist already, and the avatar only gets its identity and becomes visible.
void CollaborationController::AddPlayerToRoom(const PlayerInfo& player) {
    if (!IsOpenRoom(player.RoomId))
        return;
    RoomConnectionStateData& room = Records().EditRoom();
    if (player.IsSelf) {
        // The id is set before StartVoice.
        room.localUser.matchmakerId = player.Id;
        // A participant whose details changed comes back with the networked object it kept.
        if (const auto live = m_LiveNetworkUsers.find(player.Id); live != m_LiveNetworkUsers.end() && live->second)
            room.localUser.networkUser = live->second;
        StartVoice();
        Records().ForceSendConnectionChangedEvent();
        return;
    }
    NetworkUserData* user = FindUser(player.Id);
    if (!user) {
        // A user who comes back after a change of details gets the parked entry, with its avatar
        // and networked object. Extracting it also keeps OnNetcodeUserLeft from treating the user
        // as parked later on.
        const auto parked = m_Parked.extract(player.Id);
        // The pointer is into room.users and is valid until that list changes size.
        user = &room.users.emplace_back(parked.empty() ? NetworkUserData{.matchmakerId = player.Id} : parked.mapped());
    }
    if (Avatar* avatar = user->visualRepresentation ? user->visualRepresentation->Find<Avatar>() : nullptr) {
        ShowIdentity(*avatar, player.Id);
        avatar->Owner().SetActive(true);
    }
    const auto live = m_LiveNetworkUsers.find(player.Id);
    // True when the networked object outlived the user's entry, for instance after the room list
    // was cleared. The new entry then knows nothing of it and has to be connected again.
    const bool reattach = !user->networkUser && live != m_LiveNetworkUsers.end() && live->second;
    // Covers a participant who joined the channel before this player was listed;
    // onTolvaParticipantJoined covers the opposite order.
    if (!user->tolvaParticipant) {
        const UserIdentity identity = m_Parts.store.GetUserIdentityFromSession(player.Id);
        if (VoiceParticipant* participant = m_Parts.voice.GetParticipant(identity.tolvaParticipantId))
            AssignParticipant(*participant);
    }
    Records().ForceSendConnectionChangedEvent();
    // Entering again restores the avatar, the value subscription and the last known pose in one
    // go.
    if (reattach)
        OnNetcodeUserEntered(player.Id, *live->second);
}

// What happens depends on the networked object. While it exists, the entry moves to m_Parked with
// its avatar hidden; without it, the avatar is destroyed at once.
void CollaborationController::RemovePlayerFromRoom(const PlayerInfo& player) {
    if (!IsOpenRoom(player.RoomId))
        return;
    RoomConnectionStateData& room = Records().EditRoom();
    if (player.IsSelf) {
        ResetLocalUser();
        Records().ForceSendConnectionChangedEvent();
        return;
    }
    NetworkUserData* user = FindUser(player.Id);
    if (!user) {
        Log::Error("Player left matchaker room but was already removed from UI room");
        return;
    }
    if (user->networkUser) {
        // The matchmaker reports a change of details as a departure and an arrival: a user whose networked object
        // is still there keeps their avatar, hidden until they are back.
        if (SceneObject* avatar = user->visualRepresentation.Get())
            avatar->SetActive(false);
        // Copied before the erase below, which would destroy the entry.
        m_Parked[player.Id] = *user;
    } else {
        // The null object leaves m_LiveNetworkUsers and the subscriptions as they are.
        OnNetcodeUserLeft(player.Id, nullptr);
    }
    // Last, because OnNetcodeUserLeft still has to find the entry in order to destroy its avatar.
    std::erase_if(room.users, [&](const NetworkUserData& u) { return u.matchmakerId == player.Id; });
    Records().ForceSendConnectionChangedEvent();
}

// Adds the game network's half of a user. The local one needs only its object and a watch on its
// selection; a remote one also needs an entry, an avatar and the values it has already sent.
void CollaborationController::OnNetcodeUserEntered(const std::string& matchmakerId, NetworkUser& networkUser) {
    // Remembered even if the room entry is later removed, so AddPlayerToRoom can connect the same
    // object again.
    m_LiveNetworkUsers[matchmakerId] = networkUser;
    RoomConnectionStateData& room = Records().EditRoom();
    const bool local = networkUser.IsOwner();
    if (local) {
        room.localUser.networkUser = networkUser;
        room.localUser.matchmakerId = matchmakerId;
        // Assigning by id replaces an earlier subscription, so entering twice does not leave two
        // handlers for one user.
        m_ValueSubscriptions[matchmakerId] = networkUser.OnValueChange.Subscribe(
            [this](NetworkUser& user, const std::string& key, const NetworkValue& value) {
                DispatchLocalUserDataChanged(user, key, value);
            });
        // Has to follow the assignment of networkUser, which SetNetworkSelected reads. It
        // publishes a selection made before the game session was up.
        SetNetworkSelected(m_Parts.store.projectStateData().objectSelectionInfo);
    } else {
        NetworkUserData* user = FindUser(matchmakerId);
        if (!user)
            user = &room.users.emplace_back(NetworkUserData{.matchmakerId = matchmakerId});
        if (!user->visualRepresentation) {
            // Without a model root no avatar is made; the entry still collects the selection and
            // the microphone level.
            SceneObject* root = m_Parts.store.Services().modelRoot.Get();
            if (root) {
                Avatar& avatar = Avatar::Create(*root);
                user->visualRepresentation = avatar.Owner();
            }
        }
        // A default identity means that the matchmaker has not listed this user yet. The avatar
        // then stays hidden, and no voice participant can be looked up for it.
        const UserIdentity identity = m_Parts.store.GetUserIdentityFromSession(matchmakerId);
        if (Avatar* avatar = user->visualRepresentation ? user->visualRepresentation->Find<Avatar>() : nullptr) {
            if (identity != UserIdentity{}) {
                ShowIdentity(*avatar, matchmakerId);
            } else {
                // Shown when the matchmaker's entry arrives.
                avatar->Owner().SetActive(false);
            }
        }
        user->networkUser = networkUser;
        m_ValueSubscriptions[matchmakerId] = networkUser.OnValueChange.Subscribe(
            [this](NetworkUser& u, const std::string& key, const NetworkValue& value) {
                DispatchRemoteUserDataChanged(u, key, value);
            });
        if (!user->tolvaParticipant && identity != UserIdentity{}) {
            if (VoiceParticipant* participant = m_Parts.voice.GetParticipant(identity.tolvaParticipantId))
                AssignParticipant(*participant);
        }
        // Whatever arrived before this user was known is replayed.
        for (const char* key : {NetworkUser::k_PositionDataKey, NetworkUser::k_RotationDataKey,
                                NetworkUser::k_SelectionDataKey, k_MicInputKey}) {
            // The replay takes the same path as live changes and needs the entry, the avatar and
            // the networked object in place. Keys that were never set are skipped.
            if (const auto value = networkUser.GetValue(key))
                DispatchRemoteUserDataChanged(networkUser, key, *value);
        }
    }
    Log::Info("A {} game-networking user joined the room: {}:{}", local ? "local" : "remote",
              networkUser.OwnerClientId(), matchmakerId);
    Records().ForceSendConnectionChangedEvent();
}

// Called with the object when the game network reports its end, and with null when the
// matchmaker's departure finds no object. Only the first case gives up the live entry and its
// subscription.
void CollaborationController::OnNetcodeUserLeft(const std::string& matchmakerId, NetworkUser* networkUser) {
    if (networkUser) {
        const auto live = m_LiveNetworkUsers.find(matchmakerId);
        // The entry is dropped if it names this object or one already gone. A late farewell from
        // an old object leaves a newer one under the same id registered.
        if (live != m_LiveNetworkUsers.end() && (live->second.Get() == networkUser || !live->second)) {
            m_LiveNetworkUsers.erase(live);
            m_ValueSubscriptions.erase(matchmakerId);
        }
    }
    // Asked before the extraction, which removes the entry and would make the answer false.
    const bool wasParked = m_Parked.contains(matchmakerId);
    if (const auto parked = m_Parked.extract(matchmakerId); !parked.empty()) {
        if (SceneObject* avatar = parked.mapped().visualRepresentation.Get())
            avatar->Destroy();
    }
    RoomConnectionStateData& room = Records().EditRoom();
    if (matchmakerId == room.localUser.matchmakerId) {
        room.localUser.networkUser = nullptr;
    } else {
        NetworkUserData* user = FindUser(matchmakerId);
        if (!user) {
            // A user who left the matchmaker's room first goes for good once their networked object goes too.
            if (wasParked && networkUser)
                Log::Info("A game-networking user left the room: {}:{}", networkUser->OwnerClientId(), matchmakerId);
            return;
        }
        if (SceneObject* avatar = user->visualRepresentation.Get())
            avatar->Destroy();
        // The entry itself stays: the player is still in the matchmaker's room, and
        // RemovePlayerFromRoom erases it when they leave.
        user->visualRepresentation = nullptr;
        user->networkUser = nullptr;
    }
    Records().ForceSendConnectionChangedEvent();
    if (networkUser)
        Log::Info("A game-networking user left the room: {}:{}", networkUser->OwnerClientId(), matchmakerId);
}

// Only the source and the key's name cross the network; the typed key is rebuilt here for the
// lookup in the tracker.
StreamKey CollaborationController::ToStreamKey(const NetcodeStreamKey& key) const {
    return {key.Source, PersistentKey::GetKey<SyncObjectInstance>(SyncId{key.PersistentKeyName})};
}

// Null without a tracker or while the object is not bound yet. The stream key is kept in the
// user's entry, so SetUserSelectedObject can fill in the object later.
Handle<SceneObject> CollaborationController::FindObject(const StreamKey& key) const {
    if (ISyncObjectBindingDatabase* tracker = m_Parts.store.objectTracker()) {
        if (const Handle<SyncObjectBinding> binding = tracker->Get(key))
            return binding->Owner();
    }
    return nullptr;
}

// The local selection reaches the record through the networked value, not directly from
// SetNetworkSelected. Other keys, and a selection value of another type, are ignored.
void CollaborationController::DispatchLocalUserDataChanged(NetworkUser&, const std::string& key,
                                                           const NetworkValue& value) {
    const auto* selection = std::get_if<NetcodeStreamKey>(&value);
    if (key != NetworkUser::k_SelectionDataKey || !selection)
        return;
    NetworkUserData& local = Records().EditRoom().localUser;
    local.selectedStreamKey = ToStreamKey(*selection);
    local.selectedObject = FindObject(local.selectedStreamKey);
    Records().ForceSendConnectionChangedEvent();
}

// Runs for live changes and for the replay in OnNetcodeUserEntered. Each value comes from a peer,
// so its type is checked before use, and a mismatch leaves the earlier state alone.
void CollaborationController::DispatchRemoteUserDataChanged(NetworkUser& networkUser, const std::string& key,
                                                            const NetworkValue& value) {
    NetworkUserData* user = FindUser(networkUser.MatchmakerUserId());
    if (!user) {
        // A pose comes twenty times a second: once is enough to tell.
        if (m_DiscardedUsers.insert(networkUser.MatchmakerUserId()).second)
            Log::Warning("Netcode changed event received before matchmaker event, discarding...");
        return;
    }
    // Once the user is known the mark is removed, so a later gap is reported once more.
    m_DiscardedUsers.erase(networkUser.MatchmakerUserId());
    Avatar* avatar = user->visualRepresentation ? user->visualRepresentation->Find<Avatar>() : nullptr;
    if (key == k_MicInputKey) {
        const auto* level = std::get_if<float>(&value);
        if (!level)
            return;
        // The level is shown on the avatar if there is one and goes into the record either way.
        if (avatar)
            avatar->SetNormalizedLevel(*level);
        user->voiceStateData.micVolume = *level;
        Records().ForceSendConnectionChangedEvent();
    } else if (key == NetworkUser::k_PositionDataKey) {
        // A non-finite position is dropped and the avatar stays where it was. Poses move the
        // avatar only and send no record event, unlike levels and selections.
        if (const auto* position = std::get_if<Vec3>(&value); position && avatar && IsFinite(*position))
            avatar->Owner().SetLocalPosition(*position);
    } else if (key == NetworkUser::k_RotationDataKey) {
        const auto* rotation = std::get_if<Quat>(&value);
        if (rotation && avatar && std::isfinite(rotation->w) && std::isfinite(rotation->x) &&
            std::isfinite(rotation->y) && std::isfinite(rotation->z))
            avatar->Owner().SetLocalRotation(*rotation);
    } else if (key == NetworkUser::k_SelectionDataKey) {
        const auto* selection = std::get_if<NetcodeStreamKey>(&value);
        if (!selection)
            return;
        user->selectedStreamKey = ToStreamKey(*selection);
        user->selectedObject = FindObject(user->selectedStreamKey);
        Records().ForceSendConnectionChangedEvent();
    }
}

// Compares the new object's binding with the stream key that each remote user has selected. Both
// key and source must match.
void CollaborationController::SetUserSelectedObject(SceneObject& object) {
    const SyncObjectBinding* binding = object.Find<SyncObjectBinding>();
    if (!binding)
        return;
    // A handler may change the list, so the ids are taken first.
    std::vector<std::string> ids;
    for (const NetworkUserData& user : m_Parts.store.roomConnectionStateData().users)
        ids.push_back(user.matchmakerId);
    for (const std::string& id : ids) {
        // Looked up again for each id, because the event sent for an earlier user may have removed
        // this one or moved the entries.
        NetworkUserData* user = FindUser(id);
        // An entry that already holds this object is passed over, which saves a needless event.
        if (!user || user->selectedObject.Get() == &object ||
            !(user->selectedStreamKey.key == binding->streamKey.key) ||
            user->selectedStreamKey.source != binding->streamKey.source)
            continue;
        user->selectedObject = object;
        Records().ForceSendConnectionChangedEvent();
    }
}

void CollaborationController::SetNetworkSelected(const ObjectSelectionInfo& selection) {
    NetworkUser* local = m_Parts.store.roomConnectionStateData().localUser.networkUser.Get();
    if (!local)
        return;
    NetcodeStreamKey key;
    // Climbs from the selected object to the nearest one with a binding, since peers can only find
    // bound objects. If a handle inside a door is picked and only the door is bound, the door is
    // sent. With no selection, or no bound ancestor, the default key goes out and replaces the
    // earlier one.
    for (SceneObject* object = selection.CurrentSelectedObject(); object; object = object->Parent()) {
        if (const SyncObjectBinding* binding = object->Find<SyncObjectBinding>()) {
            key = {binding->streamKey.source, binding->streamKey.key.Name};
            break;
        }
    }
    local->SetValue(NetworkUser::k_SelectionDataKey, key, false);
}

// Input and output are muted on pause and both unmuted on return.
void CollaborationController::OnApplicationPause(bool isPaused) {
    m_Parts.voice.SetInputMuted(isPaused);
    m_Parts.voice.SetOutputMuted(isPaused);
}

void CollaborationController::OnApplicationQuit() {
    m_Parts.voice.LeaveChannel();
    m_Parts.voice.Logout();
    m_Parts.matchmaker.Disconnect();
}

// Sends nothing until both the local networked object and the model root exist, and skips the
// update when no view pose is available.
void CollaborationController::SendPose() {
    NetworkUser* local = m_Parts.store.roomConnectionStateData().localUser.networkUser.Get();
    SceneObject* root = m_Parts.store.Services().modelRoot.Get();
    if (!local || !root)
        return;
    const std::optional<ViewPose> pose = LocalViewPose(
        GetScene(), {.walking = m_Parts.store.walkStateData().walkEnabled, .inVR = m_Parts.store.stateData().VREnable});
    if (!pose)
        return;
    // Expressed relative to the model root, as the receiver sets it as a local position. With an
    // unrotated, unscaled root at (10, 0, 0), a viewer at (12, 1, 0) sends (2, 1, 0), which holds
    // wherever a peer has placed the model.
    local->SetValue(NetworkUser::k_PositionDataKey, root->PointToLocal(pose->position), true);
    // Removes the root's own turn: with the root at 90 degrees and the view at 120 about the same
    // axis, 30 degrees are sent.
    local->SetValue(NetworkUser::k_RotationDataKey, glm::inverse(root->Rotation()) * pose->rotation, true);
}

// The pose goes out first, so the voice conditions below never hold it back.
void CollaborationController::OnLateUpdate() {
    SendPose();
    const Voice::VoiceClient* client = m_Parts.voice.Client();
    // Without a place in the voice channel nobody hears the user, whatever the microphone picks up.
    if (!m_MicEnabled || !client || !m_Parts.store.roomConnectionStateData().localUser.tolvaParticipant)
        return;
    const float level = client->CaptureLevel();
    // Only a changed level is sent: readings of 0.2, 0.2 and 0.3 after silence give two messages,
    // not three.
    if (level != m_LastMicLevel) {
        m_LastMicLevel = level;
        SendMicInput(level);
    }
}

} // namespace Quarn

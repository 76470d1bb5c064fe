#pragma once

#include "app/state/interfaces/CollaborationInterfaces.h"
#include "collaboration/matchmaker/MatchmakerManager.h"
#include "collaboration/netcode/NetcodeManager.h"
#include "collaboration/netcode/NetworkUser.h"
#include "collaboration/voice/VoiceManager.h"
#include "engine/scene/Component.h"
#include "syncmodel/stream/StreamKey.h"

#include "app/state/records/RoomConnectionStateData.h"
#include "app/state/records/UISessionStateData.h"

#include <map>
#include <optional>
#include <set>

namespace Quarn {

class Avatar;
class UIStateManager;
struct NetworkUserData;
struct PlayerInfo;

/// Turns the matchmaker's rooms, the game session's users and the voice channel into the session and room records:
/// who is where, their avatars following their cameras, their selections and their voices. It also sends the local
/// camera, selection and microphone level to the room. Main thread only.
class CollaborationController final : public Component, public ICollaborationController {
public:
    struct Parts {
        UIStateManager& store;
        MatchmakerManager& matchmaker;
        NetcodeManager& netcode;
        VoiceManager& voice;
        bool connectToLocalServer = false;
    };

    explicit CollaborationController(Parts parts);
    ~CollaborationController() override;

    void ConnectMultiplayerEvents() override;
    bool connectToLocalServer() const override { return m_Parts.connectToLocalServer; }
    void SetNetworkSelected(const ObjectSelectionInfo& selection) override;
    void EnableMicInput(bool isEnabled) override;
    bool IsMicInputEnabled() const { return m_MicEnabled; }
    bool IsVoiceConnected() const override;
    void ToggleUserMicrophone(const std::string& matchmakerId) override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override;

    void SendMicInput(float level);

protected:
    void OnLateUpdate() override;

private:
    /// The level of a user's microphone, which each viewer measures and shares with the room.
    static constexpr const char* k_MicInputKey = "micInput";

    void SetState(CollaborationState state);
    void OnLobbyStatusChanged(const ConnectionStatusDetails& details);
    void OnRoomStatusChanged(const ConnectionStatusDetails& details);
    void OnNetcodeStatusChanged(const ConnectionStatusDetails& details);
    void AddPlayerToSession(const PlayerInfo& player);
    void RemovePlayerFromSession(const PlayerInfo& player);
    void AddPlayerToRoom(const PlayerInfo& player);
    void RemovePlayerFromRoom(const PlayerInfo& player);
    void OnNetcodeUserEntered(const std::string& matchmakerId, NetworkUser& networkUser);
    void OnNetcodeUserLeft(const std::string& matchmakerId, NetworkUser* networkUser);
    void DispatchLocalUserDataChanged(NetworkUser& user, const std::string& key, const NetworkValue& value);
    void DispatchRemoteUserDataChanged(NetworkUser& user, const std::string& key, const NetworkValue& value);
    void SetUserSelectedObject(SceneObject& object);
    void ClearSessionUIState();
    void ClearRoomUIState();
    void ResetLocalUser();
    void StartVoice();
    void RequestChannel();
    /// Asks the matchmaker for a token that mutes or unmutes the local user for everybody, and hands it to the relay.
    void RequestMuteToken(bool muted);
    void SendMuteToken(VoiceParticipant& participant, bool muted, const std::string& token);
    /// The matchmaker or the relay said no: the user is told, and the relay's word stands.
    void OnMuteRefused();
    /// Tells the room that the local user is silent.
    void SendSilence();
    /// A step of the way into voice failed, or the relay went away: while the user is in the room, start again later.
    void RetryVoiceLater();
    Routine RetryVoiceAfter(double seconds);
    void StopVoiceRetries();
    void OnVoiceLost();
    void AssignParticipant(VoiceParticipant& participant);
    void OnParticipantPropertyChanged(VoiceParticipant& participant, const std::string& property);
    void ShowIdentity(Avatar& avatar, const std::string& matchmakerId);
    void SendPose();

    ICollaborationStore& Records() const;
    bool IsOpenRoom(const std::string& roomId) const;
    NetworkUserData* FindUser(const std::string& matchmakerId);
    StreamKey ToStreamKey(const NetcodeStreamKey& key) const;
    Handle<SceneObject> FindObject(const StreamKey& key) const;

    Parts m_Parts;
    Subscriptions m_Hooks;
    Subscriptions m_Events;
    /// The networked objects that exist now, by matchmaker id, so that a user who comes back finds theirs.
    std::map<std::string, Handle<NetworkUser>> m_LiveNetworkUsers;
    std::map<std::string, Subscription> m_ValueSubscriptions;
    /// Users between the two halves of a change of their details.
    std::map<std::string, NetworkUserData> m_Parked;
    std::map<const VoiceParticipant*, Subscription> m_ParticipantSubscriptions;
    bool m_VoiceStarting = false;
    /// Failed attempts in a row, which lengthen the wait before the next.
    int m_VoiceFailures = 0;
    RoutineHandle m_VoiceRetry;
    /// Whether the room stream has named the user's session, which the channel token needs.
    bool m_HasSession = false;
    /// Logged in to voice before the room named the session: the channel is asked for when it does.
    bool m_ChannelWaitsForRoom = false;
    /// What the user last asked of their own microphone (muted for everybody or not), until the relay has it.
    std::optional<bool> m_WantedServerMuted;
    /// Counts the requests for mute tokens: only the answer to the latest one acts.
    uint64_t m_MuteRequests = 0;
    struct HeldMuteToken {
        uint64_t request = 0;
        bool muted = true;
        std::string token;
    };
    /// A mute token that came while the local user had no place in the channel, kept until they have.
    std::optional<HeldMuteToken> m_HeldMuteToken;
    /// The networked users whose values are being discarded, each told of once.
    std::set<std::string> m_DiscardedUsers;
    bool m_MicEnabled = false;
    float m_LastMicLevel = -1;
};

} // namespace Quarn

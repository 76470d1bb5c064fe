#include "collaboration/store/CollaborationController.h"

#include "app/state/UIStateManager.h"
#include "collaboration/avatars/Avatar.h"
#include "engine/scene/SceneObject.h"
#include "platform/Log.h"

// The room's voice: logging in once the room is known, joining its channel, and the users' mute states and levels.

namespace Quarn {

void CollaborationController::SendMicInput(float level) {
    NetworkUserData& local = Records().EditRoom().localUser;
    local.voiceStateData.micVolume = level;
    if (NetworkUser* user = local.networkUser.Get())
        user->SetValue(k_MicInputKey, level, false);
    Records().ForceSendConnectionChangedEvent();
}

void CollaborationController::EnableMicInput(bool isEnabled) {
    m_MicEnabled = isEnabled;
    m_LastMicLevel = -1;
}

bool CollaborationController::IsVoiceConnected() const {
    return m_Parts.voice.IsConnected();
}

void CollaborationController::StartVoice() {
    if (m_VoiceStarting || m_Parts.voice.IsConnected())
        return;
    m_VoiceStarting = true;
    const Handle<CollaborationController> self(this);
    m_Parts.matchmaker.RequestLoginCredentialsAsync([this, self](const Task<VoiceLoginCredentials>& credentials) {
        if (!self)
            return;
        if (!credentials.Succeeded()) {
            m_VoiceStarting = false;
            if (credentials.IsFaulted())
                Log::Error("[Tolva] The voice login token was refused");
            return;
        }
        m_Parts.voice.LoginAsync(credentials.Get()).OnDone([this, self, login = m_Parts.voice.LoginCount()] {
            if (!self || !m_Parts.voice.IsConnected() || login != m_Parts.voice.LoginCount()) {
                if (self)
                    m_VoiceStarting = false;
                return;
            }
            // The room list may announce the user before the room stream has named their session, which the
            // channel token needs; the game server's allocation always comes after that name.
            if (!m_HasAllocation) {
                m_ChannelWaitsForRoom = true;
                return;
            }
            RequestChannel();
        });
    });
}

void CollaborationController::RequestChannel() {
    const Handle<CollaborationController> self(this);
    const bool muted = m_Parts.store.roomConnectionStateData().localUser.voiceStateData.isServerMuted;
    m_Parts.matchmaker.RequestChannelCredentialsAsync(
        muted, [this, self](const Task<VoiceChannelCredentials>& channel) {
            if (!self)
                return;
            m_VoiceStarting = false;
            if (!channel.Succeeded()) {
                if (channel.IsFaulted())
                    Log::Error("[Tolva] The voice channel token was refused");
                return;
            }
            (void)m_Parts.voice.JoinChannelAsync(channel.Get());
        });
}

void CollaborationController::AssignParticipant(VoiceParticipant& participant) {
    RoomConnectionStateData& room = Records().EditRoom();
    const UserIdentity& self = m_Parts.store.sessionStateData().sessionState.userIdentity;
    NetworkUserData* user = nullptr;
    if (!self.tolvaParticipantId.empty() && participant.Id() == self.tolvaParticipantId) {
        user = &room.localUser;
    } else {
        for (NetworkUserData& candidate : room.users) {
            if (m_Parts.store.GetUserIdentityFromSession(candidate.matchmakerId).tolvaParticipantId == participant.Id())
                user = &candidate;
        }
    }
    if (!user)
        return;
    user->tolvaParticipant = participant;
    m_ParticipantSubscriptions[&participant] = participant.OnPropertyChanged.Subscribe(
        [this](VoiceParticipant& p, const std::string& property) { OnParticipantPropertyChanged(p, property); });
    Records().ForceSendConnectionChangedEvent();
    OnParticipantPropertyChanged(participant, "IsMutedForAll");
}

void CollaborationController::OnParticipantPropertyChanged(VoiceParticipant& participant, const std::string& property) {
    RoomConnectionStateData& room = Records().EditRoom();
    if (room.localUser.tolvaParticipant.Get() == &participant) {
        VoiceStateData& voice = room.localUser.voiceStateData;
        if (property == "LocalMute") {
            voice.isLocallyMuted = participant.LocalMute();
        } else if (property == "AudioEnergy") {
            voice.micVolume = float(participant.AudioEnergy());
        } else if (property == "IsMutedForAll") {
            voice.isServerMuted = participant.IsMutedForAll();
            EnableMicInput(!voice.isServerMuted);
        } else {
            return;
        }
        Records().ForceSendConnectionChangedEvent();
        return;
    }
    for (NetworkUserData& user : room.users) {
        if (user.tolvaParticipant.Get() != &participant)
            continue;
        Avatar* avatar = user.visualRepresentation ? user.visualRepresentation->Find<Avatar>() : nullptr;
        if (property == "LocalMute")
            user.voiceStateData.isLocallyMuted = participant.LocalMute();
        else if (property == "IsMutedForAll")
            user.voiceStateData.isServerMuted = participant.IsMutedForAll();
        else
            return;
        if (avatar)
            avatar->SetMuted(user.voiceStateData.isLocallyMuted || user.voiceStateData.isServerMuted);
        Records().ForceSendConnectionChangedEvent();
        return;
    }
}

void CollaborationController::ToggleUserMicrophone(const std::string& matchmakerId) {
    RoomConnectionStateData& room = Records().EditRoom();
    if (matchmakerId == room.localUser.matchmakerId) {
        const Handle<CollaborationController> self(this);
        m_Parts.matchmaker.RequestMuteUnmuteSelfCredentialsAsync([this, self](const Task<VoiceCredentials>& token) {
            if (!self || !token.Succeeded()) {
                if (self && token.IsFaulted())
                    Log::Error("[Tolva] The mute token was refused");
                return;
            }
            const NetworkUserData& local = m_Parts.store.roomConnectionStateData().localUser;
            VoiceParticipant* participant = local.tolvaParticipant.Get();
            if (!participant)
                return;
            participant->SetIsMutedForAll(participant->Id(), !local.voiceStateData.isServerMuted,
                                          token.Get().AccessToken, [this, self](bool) {
                                              if (self)
                                                  Records().ForceSendConnectionChangedEvent();
                                          });
        });
        return;
    }
    NetworkUserData* user = FindUser(matchmakerId);
    if (!user || !user->tolvaParticipant)
        return;
    user->tolvaParticipant->SetLocalMute(!user->tolvaParticipant->LocalMute());
    Records().ForceSendConnectionChangedEvent();
}

} // namespace Quarn

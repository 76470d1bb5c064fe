/*
 * Mirrors one participant of the voice client, looked up by id, and keeps the values announced
 * last. Refresh copies what has changed and raises an event for each property; the getters return
 * these copies, while IsSelf asks the client directly.
 */
#include "collaboration/voice/VoiceParticipant.h"

#include "engine/voice/VoiceClient.h"

namespace Quarn {

// False as well once the client no longer knows the id.
bool VoiceParticipant::IsSelf() const {
    const auto* p = m_Client.FindParticipant(m_Id);
    return p && p->isSelf;
}

bool VoiceParticipant::LocalMute() const {
    return m_LocalMute;
}

bool VoiceParticipant::IsMutedForAll() const {
    return m_MutedForAll;
}

double VoiceParticipant::AudioEnergy() const {
    return m_Energy;
}

void VoiceParticipant::SetLocalMute(bool muted) {
    m_Client.SetLocalMute(m_Id, muted);
    // Announces the change at once instead of at the next frame.
    Refresh();
}

void VoiceParticipant::SetIsMutedForAll(const std::string& participantId, bool muted, const std::string& token,
                                        std::function<void(bool)> done) {
    // The copy in m_MutedForAll is untouched here; it follows when a Refresh sees the client's
    // value change.
    m_Client.SetMutedForAll(participantId, muted, token, std::move(done));
}

void VoiceParticipant::Refresh() {
    const auto* p = m_Client.FindParticipant(m_Id);
    if (!p)
        return;
    // A handler may drop the participant, so each announcement looks again.
    const auto alive = Handle<VoiceParticipant>(this);
    if (p->localMute != m_LocalMute) {
        // Stored before raising, so a handler that calls the getter reads the new value.
        m_LocalMute = p->localMute;
        OnPropertyChanged.Raise(*this, "LocalMute");
    }
    // `alive` is tested first because the lookup uses members of this object. The old pointer is
    // not reused, since a handler may have changed the client's list.
    if (!alive || !(p = m_Client.FindParticipant(m_Id)))
        return;
    if (p->mutedForAll != m_MutedForAll) {
        m_MutedForAll = p->mutedForAll;
        OnPropertyChanged.Raise(*this, "IsMutedForAll");
    }
    if (!alive || !(p = m_Client.FindParticipant(m_Id)))
        return;
    if (p->energy != m_Energy) {
        m_Energy = p->energy;
        OnPropertyChanged.Raise(*this, "AudioEnergy");
    }
}

} // namespace Quarn

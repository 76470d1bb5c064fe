#pragma once

#include "core/Event.h"
#include "core/Handle.h"

#include <functional>
#include <string>

namespace Quarn {

namespace Voice {
class VoiceClient;
}

/// One participant of the joined voice channel. Its properties change on the main thread, each announced by name:
/// "IsMutedForAll", "LocalMute", "AudioEnergy".
class VoiceParticipant final : public Trackable {
public:
    VoiceParticipant(Voice::VoiceClient& client, std::string id) : m_Client(client), m_Id(std::move(id)) {}

    const std::string& Id() const { return m_Id; }
    bool IsSelf() const;
    bool LocalMute() const;
    bool IsMutedForAll() const;
    /// From 0 to 1; 0 in silence.
    double AudioEnergy() const;

    void SetLocalMute(bool muted);
    /// Needs a token from the matchmaker; `done` tells whether the relay took it.
    void SetIsMutedForAll(const std::string& participantId, bool muted, const std::string& token,
                          std::function<void(bool)> done);

    Event<VoiceParticipant&, std::string> OnPropertyChanged;

    /// From the voice manager: compares with what was announced last.
    void Refresh();

private:
    Voice::VoiceClient& m_Client;
    std::string m_Id;
    bool m_LocalMute = false;
    bool m_MutedForAll = true;
    double m_Energy = 0;
};

} // namespace Quarn

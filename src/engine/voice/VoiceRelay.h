#pragma once

#include "engine/voice/VoiceGrant.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quarn::Voice {

/// The server of voice channels: it checks every command's token, keeps each channel's roster, hands each sender's
/// Opus to the others in the channel, drops senders muted for everybody, and tells everyone of mute changes.
/// `Poll` does all the work.
class VoiceRelay {
public:
    /// None for a token that does not hold.
    using Verifier = std::function<std::optional<VoiceGrant>(const std::string& token)>;

    VoiceRelay(Verifier verifier, double dropIncoming = 0);
    ~VoiceRelay();

    /// On loopback; port 0 takes a free one.
    void Start(int port = 0);
    void Stop();
    void Poll();
    int Port() const;

private:
    struct State;
    std::unique_ptr<State> m_State;
    Verifier m_Verifier;
    double m_DropIncoming;
};

} // namespace Quarn::Voice

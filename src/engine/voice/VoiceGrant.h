#pragma once

#include <string>

namespace Quarn::Voice {

/// What a voice token allows, once the relay has checked it.
struct VoiceGrant {
    enum class Action { Login, Join, Mute, Unmute };

    Action action = Action::Login;
    /// The voice participant that may act.
    std::string participantId;
    /// Empty for a login.
    std::string channelId;
    /// For a join: whether the participant starts muted for everybody.
    bool muted = false;

    bool operator==(const VoiceGrant&) const = default;
};

} // namespace Quarn::Voice

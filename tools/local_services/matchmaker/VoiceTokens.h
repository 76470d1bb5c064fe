#pragma once

#include "engine/voice/VoiceGrant.h"

#include <optional>
#include <string>

namespace Quarn {

using Voice::VoiceGrant;

/// Signs and checks the tokens that the matchmaker issues and the voice relay accepts. Tokens expire after a minute.
/// Safe on any thread.
class VoiceTokens {
public:
    /// With a key made now, or the one that the matchmaker and the relay share.
    explicit VoiceTokens(std::optional<std::string> key = std::nullopt);

    std::string Issue(const VoiceGrant& grant) const;
    /// None for a token that was not issued here, was altered or has expired.
    std::optional<VoiceGrant> Verify(const std::string& token) const;

private:
    const std::string m_Key;
};

} // namespace Quarn

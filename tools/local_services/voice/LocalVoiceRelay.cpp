#include "local_services/voice/LocalVoiceRelay.h"

#include "engine/voice/VoiceRelay.h"
#include "local_services/matchmaker/VoiceTokens.h"

#include <stdexcept>

namespace Quarn {

LocalVoiceRelay::LocalVoiceRelay(const VoiceTokens& tokens, int port)
    : m_Tokens(tokens), m_Port(port), m_PortIsOurs(port == 0) {}

LocalVoiceRelay::~LocalVoiceRelay() {
    Stop();
}

void LocalVoiceRelay::Start() {
    if (m_Thread.joinable())
        return;
    const auto make = [this] {
        return std::make_unique<Voice::VoiceRelay>(
            [&tokens = m_Tokens](const std::string& token) { return tokens.Verify(token); });
    };
    m_Relay = make();
    try {
        m_Relay->Start(m_Port);
    } catch (const std::runtime_error&) {
        // A port that was picked for us may have been taken by another program while the relay was stopped. Clients
        // learn the new address with their next login, which the matchmaker grants.
        if (!m_PortIsOurs || m_Port == 0)
            throw;
        m_Relay = make();
        m_Relay->Start(0);
    }
    m_Port = m_Relay->Port();
    m_Stopping = false;
    m_Thread = std::thread([this] {
        while (!m_Stopping) {
            m_Relay->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
}

void LocalVoiceRelay::Stop() {
    if (!m_Thread.joinable())
        return;
    m_Stopping = true;
    m_Thread.join();
    m_Relay.reset();
}

std::string LocalVoiceRelay::Address() const {
    return "udp://127.0.0.1:" + std::to_string(m_Port);
}

} // namespace Quarn

#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace Quarn {

class VoiceTokens;
namespace Voice {
class VoiceRelay;
}

/// The voice relay of the local services, on its own thread, accepting the tokens that the matchmaker issues.
class LocalVoiceRelay {
public:
    /// Port 0 takes a free one at the first start and keeps it, unless another program has taken it by a restart.
    LocalVoiceRelay(const VoiceTokens& tokens, int port = 0);
    ~LocalVoiceRelay();

    void Start();
    void Stop();
    int Port() const { return m_Port; }
    /// "udp://127.0.0.1:port".
    std::string Address() const;

private:
    const VoiceTokens& m_Tokens;
    std::atomic<int> m_Port;
    bool m_PortIsOurs;
    std::unique_ptr<Voice::VoiceRelay> m_Relay;
    std::atomic<bool> m_Stopping = false;
    std::thread m_Thread;
};

} // namespace Quarn

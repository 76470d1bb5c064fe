#pragma once

#include <chrono>
#include <string>

namespace Quarn {

/// The only address on which the local services listen.
inline constexpr const char* k_LoopbackHost = "127.0.0.1";

/// How often a waiting call looks whether its caller is still there; the servers' libraries send no notice.
inline constexpr std::chrono::milliseconds k_AbandonedCallPoll{20};

/// "127.0.0.1:port".
inline std::string LoopbackEndpoint(int port) {
    return std::string(k_LoopbackHost) + ":" + std::to_string(port);
}

} // namespace Quarn

#pragma once

#include <functional>
#include <string>

namespace Quarn {

class Accounts;
class CallMonitor;
class GrpcServer;
class MatchmakerRooms;
class VoiceTokens;

struct MatchmakerContext {
    Accounts& accounts;
    CallMonitor& calls;
    MatchmakerRooms& rooms;
    VoiceTokens& voiceTokens;
    /// The voice relay's address, such as "udp://127.0.0.1:10044".
    std::function<std::string()> voiceAddress;
};

/// The player service and the game-server service of the matchmaker. The context must outlive the server.
void AddMatchmakerServices(GrpcServer& server, const MatchmakerContext& context);

} // namespace Quarn

#include "collaboration/matchmaker/MatchmakerTypes.h"

namespace Quarn {

std::string_view ToString(MultiplayerConnectionStatus status) {
    switch (status) {
    case MultiplayerConnectionStatus::Connecting:
        return "Connecting";
    case MultiplayerConnectionStatus::Connected:
        return "Connected";
    case MultiplayerConnectionStatus::Disconnected:
        return "Disconnected";
    }
    return "Unknown";
}

} // namespace Quarn

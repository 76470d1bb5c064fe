/*
 * Turns connection statuses and captured exceptions into text for logging; a status outside the
 * switch gives "Unknown" and a null error gives an empty string.
 */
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

std::string ErrorText(const std::exception_ptr& error) {
    if (!error)
        return "";
    // An exception_ptr can only be examined by throwing it again.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown";
    }
}

} // namespace Quarn

#pragma once

#include "core/DateTime.h"
#include "core/Uri.h"

#include <optional>
#include <string>

namespace Quarn {

/// The signed-in user.
struct QuarnUser {
    /// The identity service's token, sent as the bearer token of every project-server call. Never log it.
    std::string AccessToken;
    std::string DisplayName;
    std::string UserId;
    std::optional<Uri> LogoutUrl;
    DateTime SessionExpiry = DateTime::Max();

    bool operator==(const QuarnUser&) const = default;
};

} // namespace Quarn

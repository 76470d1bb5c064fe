#pragma once

#include <optional>
#include <string>

namespace Quarn {

/// Names a PEM file of further certificate authorities, trusted besides the system's by every HTTP and gRPC client.
/// Unset, only the system's are trusted. Nothing ever turns verification off.
inline constexpr const char* k_ExtraAuthoritiesVariable = "MORVANE_EXTRA_CA_FILE";

/// The system's authorities followed by those of `k_ExtraAuthoritiesVariable`, as PEM; none when the variable is unset
/// or its file cannot be read (which is logged), so that the clients keep their own defaults. Safe on any thread.
std::optional<std::string> TrustedAuthorities();

} // namespace Quarn

#pragma once

#include <string>

namespace Quarn {

struct Platform;

/// Whether the user chose a cloud on the login screen; without a choice, MORVANE_CLOUD decides.
bool HasStoredEnvironment(const Platform& platform);

/// The line that the login and landing screens show for a cloud other than production, or empty for production:
/// the environment's name, or for a cloud given by address, the address chosen on the login screen or else that of
/// the project server.
std::string EnvironmentLine(const Platform& platform);

} // namespace Quarn

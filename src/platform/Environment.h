#pragma once

#include <optional>
#include <string>

namespace Quarn {

/// The value of an environment variable; none when it is unset or empty.
std::optional<std::string> ReadEnvironment(const char* name);

} // namespace Quarn

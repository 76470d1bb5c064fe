/*
 * Copies a variable's text out of the environment, so a later setenv cannot alter the result.
 */
#include "platform/Environment.h"

#include <cstdlib>

namespace Quarn {

std::optional<std::string> ReadEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || *value == '\0')
        return std::nullopt;
    return value;
}

} // namespace Quarn

#pragma once

#include <map>
#include <string>

namespace Quarn {

/// The numbers that the action asset gives a composite or an interaction. A switch is 0 or 1.
struct InputParameters {
    std::map<std::string, float> values;

    float Get(const std::string& name, float fallback) const {
        const auto found = values.find(name);
        return found == values.end() ? fallback : found->second;
    }
};

} // namespace Quarn

#pragma once

#include <string>

namespace Morvane {
class ParameterData;
}

namespace Quarn {

/// One building-information value of an object.
struct SyncParameter {
    std::string Value;
    std::string ParameterGroup;
    bool Visible = false;

    static SyncParameter FromData(const Morvane::ParameterData& data);
    Morvane::ParameterData ToData() const;

    bool operator==(const SyncParameter&) const = default;
};

} // namespace Quarn

#pragma once

#include "syncmodel/items/SyncParameter.h"

#include <functional>
#include <map>
#include <string>

namespace Morvane {
class MetadataData;
}

namespace Quarn {

/// The building-information parameters of an object, by name.
struct SyncMetadata {
    std::map<std::string, SyncParameter, std::less<>> Parameters;

    static SyncMetadata FromData(const Morvane::MetadataData& data);
    Morvane::MetadataData ToData() const;

    bool operator==(const SyncMetadata&) const = default;
};

} // namespace Quarn

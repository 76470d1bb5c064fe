#pragma once

#include "syncmodel/items/ParameterMap.h"

namespace Morvane {
class MetadataData;
}

namespace Quarn {

/// The building-information parameters of an object, by name.
struct SyncMetadata {
    ParameterMap Parameters;

    static SyncMetadata FromData(const Morvane::MetadataData& data);
    Morvane::MetadataData ToData() const;

    bool operator==(const SyncMetadata&) const = default;
};

} // namespace Quarn

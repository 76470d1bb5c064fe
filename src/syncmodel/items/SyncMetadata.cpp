/*
 * Converts the named parameters of an object between a protobuf map and a `ParameterMap`, handing
 * each value to `SyncParameter`.
 */
#include "syncmodel/items/SyncMetadata.h"

#include "Parameter.pb.h"

namespace Quarn {

SyncMetadata SyncMetadata::FromData(const Morvane::MetadataData& data) {
    SyncMetadata metadata;
    metadata.Parameters.reserve(data.parameters().size());
    // A protobuf map has no defined iteration order, so nothing may rely on the order in which
    // entries arrive.
    for (const auto& [name, parameter] : data.parameters())
        metadata.Parameters.emplace(name, SyncParameter::FromData(parameter));
    return metadata;
}

Morvane::MetadataData SyncMetadata::ToData() const {
    Morvane::MetadataData data;
    auto& parameters = *data.mutable_parameters();
    for (const auto& [name, parameter] : Parameters)
        parameters[name] = parameter.ToData();
    return data;
}

} // namespace Quarn

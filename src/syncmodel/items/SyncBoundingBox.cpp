/*
 * Converts bounding boxes from and to their protobuf message, refusing a message that lacks a
 * corner.
 */
#include "syncmodel/items/SyncBoundingBox.h"

#include "syncmodel/items/DataUtils.h"

#include "Mathematics.pb.h"

namespace Quarn {

SyncBoundingBox SyncBoundingBox::FromData(const Morvane::BoundingBoxData& data) {
    DataUtils::Require(data.has_min(), "BoundingBoxData.min");
    DataUtils::Require(data.has_max(), "BoundingBoxData.max");
    // This constructor marks the box as initialized, so even one with both corners at zero is
    // written out again by ToData.
    return {DataUtils::FromData(data.min()), DataUtils::FromData(data.max())};
}

std::optional<Morvane::BoundingBoxData> SyncBoundingBox::ToData() const {
    if (!initialized)
        return std::nullopt;
    Morvane::BoundingBoxData data;
    *data.mutable_min() = DataUtils::ToData(Min);
    *data.mutable_max() = DataUtils::ToData(Max);
    return data;
}

} // namespace Quarn

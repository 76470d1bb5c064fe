/*
 * Converts a colour to and from a message of four floats, matching x, y, z and w to `R`, `G`, `B`
 * and `A`.
 */
#include "syncmodel/items/SyncColor.h"

#include "syncmodel/items/DataUtils.h"

#include "Mathematics.pb.h"

namespace Quarn {

SyncColor SyncColor::FromData(const Morvane::Float4Data& data) {
    return {data.x(), data.y(), data.z(), data.w()};
}

Morvane::Float4Data SyncColor::ToData() const {
    return DataUtils::ToData(Vec4(R, G, B, A));
}

} // namespace Quarn

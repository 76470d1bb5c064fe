/*
 * Copies an id's text out of and into its protobuf message, empty or not.
 */
#include "syncmodel/keys/SyncId.h"

#include "Id.pb.h"

namespace Quarn {

SyncId SyncId::FromData(const Morvane::IdData& data) {
    return data.value();
}

Morvane::IdData SyncId::ToData() const {
    Morvane::IdData data;
    data.set_value(Value);
    return data;
}

} // namespace Quarn

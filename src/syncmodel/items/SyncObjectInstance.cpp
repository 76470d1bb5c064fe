/*
 * Converts a placed instance between message and struct. The object it places is carried as an id
 * only, and nothing here checks that such an object exists.
 */
#include "syncmodel/items/SyncObjectInstance.h"

#include "syncmodel/items/DataUtils.h"

#include "Object.pb.h"

namespace Quarn {

SyncObjectInstance SyncObjectInstance::FromData(const Morvane::ObjectDataInstance& data) {
    SyncObjectInstance instance(SyncId::FromData(data.id()), data.name());
    instance.ObjectId = SyncId::FromData(data.objectid());
    // A message without a transform gives `Identity`, not an error.
    instance.Transform = SyncTransform::FromData(data.transform());
    instance.Metadata = DataUtils::OptionalFromData<SyncMetadata>(data.has_metadata(), data.metadata());
    return instance;
}

Morvane::ObjectDataInstance SyncObjectInstance::ToData() const {
    Morvane::ObjectDataInstance data;
    *data.mutable_id() = Id.ToData();
    data.set_name(Name);
    *data.mutable_objectid() = ObjectId.ToData();
    *data.mutable_transform() = Transform.ToData();
    // Tested first so that absent metadata stays absent in the message and does not turn into an
    // empty set.
    if (Metadata)
        *data.mutable_metadata() = Metadata->ToData();
    return data;
}

} // namespace Quarn

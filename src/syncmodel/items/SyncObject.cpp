/*
 * Converts an object definition, with its parts and its whole tree of children, between message
 * and struct. Each part does its own conversion, so an error in one, such as a light without a
 * colour, fails the entire object.
 */
#include "syncmodel/items/SyncObject.h"

#include "syncmodel/items/DataUtils.h"

#include "Object.pb.h"

namespace Quarn {

SyncObject SyncObject::FromData(const Morvane::ObjectData& data) {
    SyncObject object(SyncId::FromData(data.id()), data.name());
    object.MeshId = SyncId::FromData(data.meshid());
    object.MaterialIds = DataUtils::ListFromData<SyncId>(data.materialids());
    // Needs no presence check: an unset transform reads as a default message with neither form in
    // it, which `SyncTransform::FromData` turns into `Identity`.
    object.Transform = SyncTransform::FromData(data.transform());
    object.Light = DataUtils::OptionalFromData<SyncLight>(data.has_light(), data.light());
    object.Camera = DataUtils::OptionalFromData<SyncCamera>(data.has_camera(), data.camera());
    object.Rpc = DataUtils::OptionalFromData<SyncRPC>(data.has_rpc(), data.rpc());
    // Replaces the empty metadata that a new object starts with, so that a message without
    // metadata gives an object without it.
    object.Metadata = DataUtils::OptionalFromData<SyncMetadata>(data.has_metadata(), data.metadata());
    // Children are full objects themselves, so this recurses as deep as the tree in the message.
    object.Children = DataUtils::ListFromData<SyncObject>(data.children());
    return object;
}

Morvane::ObjectData SyncObject::ToData() const {
    Morvane::ObjectData data;
    *data.mutable_id() = Id.ToData();
    data.set_name(Name);
    *data.mutable_meshid() = MeshId.ToData();
    *data.mutable_transform() = Transform.ToData();
    if (Light)
        *data.mutable_light() = Light->ToData();
    if (Camera)
        *data.mutable_camera() = Camera->ToData();
    if (Rpc)
        *data.mutable_rpc() = Rpc->ToData();
    if (Metadata)
        *data.mutable_metadata() = Metadata->ToData();
    DataUtils::ListToData(MaterialIds, *data.mutable_materialids());
    DataUtils::ListToData(Children, *data.mutable_children());
    return data;
}

} // namespace Quarn

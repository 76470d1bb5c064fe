/*
 * Turns the carrier messages of six kinds of item into shared sync models: each overload only
 * picks the payload field and the model class, and Convert does the check and the building for
 * all.
 */
#include "services/protocols/AssetExtensions.h"

#include "syncmodel/items/SyncMaterial.h"
#include "syncmodel/items/SyncMesh.h"
#include "syncmodel/items/SyncObject.h"
#include "syncmodel/items/SyncObjectInstance.h"
#include "syncmodel/items/SyncPrefab.h"
#include "syncmodel/items/SyncTexture.h"

#include "ServiceModels.pb.h"

#include <stdexcept>

namespace Quarn::AssetExtensions {

namespace {

// A protobuf getter returns a default instance for an unset field, so the payload alone cannot
// show that it is missing. The has_ result is passed beside it; without that check an empty
// carrier would reach FromData as a blank message.
template <class Model, class Message>
SyncModelPtr Convert(bool hasPayload, const Message& payload) {
    if (!hasPayload)
        throw std::invalid_argument("Cannot load ISyncModel of key ");
    return std::make_shared<const Model>(Model::FromData(payload));
}

} // namespace

SyncModelPtr ToSyncModel(const Morvane::MaterialAsset& asset) {
    return Convert<SyncMaterial>(asset.has_material(), asset.material());
}

SyncModelPtr ToSyncModel(const Morvane::MeshAsset& asset) {
    return Convert<SyncMesh>(asset.has_mesh(), asset.mesh());
}

SyncModelPtr ToSyncModel(const Morvane::ObjectAsset& asset) {
    return Convert<SyncObject>(asset.has_object(), asset.object());
}

SyncModelPtr ToSyncModel(const Morvane::ObjectInstanceAsset& asset) {
    return Convert<SyncObjectInstance>(asset.has_instance(), asset.instance());
}

SyncModelPtr ToSyncModel(const Morvane::PrefabAsset& asset) {
    return Convert<SyncPrefab>(asset.has_prefab(), asset.prefab());
}

SyncModelPtr ToSyncModel(const Morvane::TextureAsset& asset) {
    return Convert<SyncTexture>(asset.has_texture(), asset.texture());
}

} // namespace Quarn::AssetExtensions

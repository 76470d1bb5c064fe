#pragma once

#include "syncmodel/items/ISyncModel.h"

namespace Morvane {
class MaterialAsset;
class MeshAsset;
class ObjectAsset;
class ObjectInstanceAsset;
class PrefabAsset;
class TextureAsset;
} // namespace Morvane

/// Unpacks the messages in which a sync server sends one item. A carrier without its payload, or a payload that lacks
/// a required field, throws std::invalid_argument.
namespace Quarn::AssetExtensions {

SyncModelPtr ToSyncModel(const Morvane::MaterialAsset& asset);
SyncModelPtr ToSyncModel(const Morvane::MeshAsset& asset);
SyncModelPtr ToSyncModel(const Morvane::ObjectAsset& asset);
SyncModelPtr ToSyncModel(const Morvane::ObjectInstanceAsset& asset);
SyncModelPtr ToSyncModel(const Morvane::PrefabAsset& asset);
SyncModelPtr ToSyncModel(const Morvane::TextureAsset& asset);

} // namespace Quarn::AssetExtensions

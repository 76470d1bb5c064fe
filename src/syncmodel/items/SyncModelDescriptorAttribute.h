#pragma once

#include "syncmodel/items/ISyncModel.h"
#include "syncmodel/keys/PersistentKey.h"

#include <optional>
#include <string_view>

namespace Morvane {
enum AssetType : int;
}

namespace Quarn {

/// How one kind of item is named in files and on the wire. The look-ups throw std::out_of_range for anything but the
/// six known kinds.
struct SyncModelDescriptorAttribute {
    SyncModelKind SyncModelType;
    std::string_view Extension; ///< With its dot.
    std::optional<Morvane::AssetType> WireType;

    static const SyncModelDescriptorAttribute& FromSyncModelType(SyncModelKind kind);
    static const SyncModelDescriptorAttribute& FromAssetType(Morvane::AssetType assetType);
    static const SyncModelDescriptorAttribute& FromPersistentKey(const PersistentKey& key);

    template <class Model>
    static const SyncModelDescriptorAttribute& FromSyncModelType() {
        return FromSyncModelType(Model::k_Kind);
    }

    /// The wire type. Throws std::domain_error for prefabs, which have none.
    Morvane::AssetType AssetTypeEnum() const;
};

} // namespace Quarn

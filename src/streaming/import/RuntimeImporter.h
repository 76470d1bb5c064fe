#pragma once

#include "syncmodel/stream/SyncedData.h"

#include <memory>

namespace Quarn {

/// Turns model items of one kind into engine resources. Importers own nothing of what they make. Main thread only.
template <class Model, class Asset>
class RuntimeImporter {
public:
    using Synced = SyncedData<std::shared_ptr<const Model>>;

    virtual ~RuntimeImporter() = default;

    /// Throws for an item that cannot be shown.
    std::shared_ptr<Asset> Import(const Synced& synced) const {
        std::shared_ptr<Asset> asset = CreateNew(*synced.data);
        Reimport(synced, *asset);
        return asset;
    }

    /// Replaces the asset's content but not the asset, so everything that refers to it shows the new version.
    virtual void Reimport(const Synced& synced, Asset& asset) const = 0;

protected:
    virtual std::shared_ptr<Asset> CreateNew(const Model& model) const = 0;
};

} // namespace Quarn

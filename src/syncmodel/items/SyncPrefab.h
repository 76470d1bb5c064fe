/*
 * Defines a prefab as an id, a name and the instances it owns by value. The instances name their
 * objects by id, so a prefab does not contain the objects it needs.
 */
#pragma once

#include "syncmodel/items/ISyncModel.h"
#include "syncmodel/items/SyncObjectInstance.h"
#include "syncmodel/keys/SyncId.h"

#include <string>
#include <utility>
#include <vector>

namespace Morvane {
class PrefabData;
}

namespace Quarn {

/// A template made of instances.
struct SyncPrefab final : ISyncModel {
    // Prefabs have a kind and a file extension but no wire type, so `AssetTypeEnum` throws for
    // them.
    static constexpr SyncModelKind k_Kind = SyncModelKind::Prefab;

    SyncId Id;
    std::string Name;
    std::vector<SyncObjectInstance> Instances;

    SyncPrefab() = default;
    SyncPrefab(SyncId id, std::string name) : Id(std::move(id)), Name(std::move(name)) {}

    static SyncPrefab FromData(const Morvane::PrefabData& data);
    Morvane::PrefabData ToData() const;

    SyncModelKind Kind() const override { return k_Kind; }

    bool operator==(const SyncPrefab&) const = default;
};

} // namespace Quarn

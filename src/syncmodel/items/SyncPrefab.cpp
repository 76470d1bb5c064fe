/*
 * Converts a prefab and its list of instances between message and struct. Each instance goes
 * through `SyncObjectInstance`, and a prefab without instances is accepted.
 */
#include "syncmodel/items/SyncPrefab.h"

#include "syncmodel/items/DataUtils.h"

#include "Object.pb.h"

namespace Quarn {

SyncPrefab SyncPrefab::FromData(const Morvane::PrefabData& data) {
    SyncPrefab prefab(SyncId::FromData(data.id()), data.name());
    prefab.Instances = DataUtils::ListFromData<SyncObjectInstance>(data.instances());
    return prefab;
}

Morvane::PrefabData SyncPrefab::ToData() const {
    Morvane::PrefabData data;
    *data.mutable_id() = Id.ToData();
    data.set_name(Name);
    DataUtils::ListToData(Instances, *data.mutable_instances());
    return data;
}

} // namespace Quarn

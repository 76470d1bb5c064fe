#pragma once

#include "syncmodel/items/SyncMaterial.h"
#include "syncmodel/items/SyncMesh.h"
#include "syncmodel/items/SyncObject.h"
#include "syncmodel/items/SyncObjectInstance.h"
#include "syncmodel/items/SyncPrefab.h"
#include "syncmodel/items/SyncTexture.h"

#include <stdexcept>
#include <type_traits>

namespace Quarn {

/// The message that holds a `Model`.
template <class Model>
using ModelDataOf = decltype(std::declval<const Model&>().ToData());

/// Goes from a kind known at run time to its record type: calls `visit(std::type_identity<SyncMesh>{})` and so on.
template <class Visitor>
auto VisitKind(SyncModelKind kind, Visitor&& visit) {
    switch (kind) {
    case SyncModelKind::Object:
        return visit(std::type_identity<SyncObject>{});
    case SyncModelKind::ObjectInstance:
        return visit(std::type_identity<SyncObjectInstance>{});
    case SyncModelKind::Prefab:
        return visit(std::type_identity<SyncPrefab>{});
    case SyncModelKind::Mesh:
        return visit(std::type_identity<SyncMesh>{});
    case SyncModelKind::Material:
        return visit(std::type_identity<SyncMaterial>{});
    case SyncModelKind::Texture:
        return visit(std::type_identity<SyncTexture>{});
    }
    throw std::out_of_range("Unknown model kind");
}

/// Calls `visit` with the item as its own type.
template <class Visitor>
auto VisitModel(const ISyncModel& item, Visitor&& visit) {
    return VisitKind(item.Kind(),
                     [&]<class Model>(std::type_identity<Model>) { return visit(static_cast<const Model&>(item)); });
}

} // namespace Quarn

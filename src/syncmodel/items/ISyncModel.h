#pragma once

#include "syncmodel/keys/SyncModelKind.h"

#include <memory>

namespace Quarn {

/// An item of a model that is fetched and stored on its own: an object, an instance, a prefab, a mesh, a material or
/// a texture. Each is a plain record, built on one thread and only read once it has been handed on.
class ISyncModel {
public:
    virtual ~ISyncModel() = default;

    virtual SyncModelKind Kind() const = 0;

    bool operator==(const ISyncModel&) const = default;

protected:
    ISyncModel() = default;
    ISyncModel(const ISyncModel&) = default;
    ISyncModel& operator=(const ISyncModel&) = default;
};

using SyncModelPtr = std::shared_ptr<const ISyncModel>;

/// The item as a `Model`, or none when it is absent or of another kind.
template <class Model>
std::shared_ptr<const Model> SyncModelAs(const SyncModelPtr& item) {
    return item && item->Kind() == Model::k_Kind ? std::static_pointer_cast<const Model>(item) : nullptr;
}

} // namespace Quarn

#pragma once

#include "core/Geometry.h"
#include "core/Handle.h"

#include <memory>

namespace Quarn {

class SceneObject;

/// A part of the model whose place is known, whether or not it has been loaded.
class ISpatialObject {
public:
    virtual ~ISpatialObject() = default;

    /// In the model's own coordinates. It never changes.
    virtual Bounds Box() const = 0;
    /// None while it is not loaded. Main thread only.
    virtual Handle<SceneObject> LoadedObject() const = 0;
};

/// What a search found. Priorities belong to the search, not to the object, so that searches can run side by side.
struct SpatialResult {
    std::shared_ptr<ISpatialObject> object;
    /// Lower comes first.
    float priority = 0;
};

} // namespace Quarn

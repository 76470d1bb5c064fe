#pragma once

#include "core/Handle.h"

namespace Quarn {

class SceneObject;

/// A scene object that one feature sets and others read without knowing of each other.
struct TransformVariable {
    Handle<SceneObject> Value;
};

} // namespace Quarn

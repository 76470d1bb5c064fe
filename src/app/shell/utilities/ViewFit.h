#pragma once

#include "app/state/records/CameraTransformInfo.h"
#include "core/Geometry.h"

namespace Quarn {

class SceneObject;

/// The pose from which a camera looking north and down by `pitch` sees the whole model.
/// @param bounds in the space of `modelRoot`
/// @param fieldOfView vertical, in degrees
CameraTransformInfo CalculateViewFitPosition(const Bounds& bounds, float pitch, float percentOfView, float fieldOfView,
                                             const SceneObject& modelRoot);

} // namespace Quarn

#pragma once

#include "core/Geometry.h"

namespace Quarn {

class Camera;

/// Where a box lands in a view.
struct ScreenRect {
    /// From 0 to 1 across the view, and beyond that outside it.
    Rect rect;
    /// From 0 at the near plane to 1 at the far plane.
    float nearestDepth = 0;
};

/// A camera at one moment, as values that a worker may read.
struct Viewpoint {
    Vec3 position{0};
    Vec3 forward{0, 0, 1};
    Mat4 worldToClip{1};
    float nearClip = 0;
    float farClip = 0;

    static Viewpoint Of(const Camera& camera);
    /// From OpenGL matrices.
    static Viewpoint FromMatrices(const Mat4& view, const Mat4& projection, float nearClip, float farClip);

    /// None when part of the box lies behind the camera.
    std::optional<ScreenRect> TryCalculateScreenRect(const Bounds& box) const;

    bool operator==(const Viewpoint&) const = default;
};

} // namespace Quarn

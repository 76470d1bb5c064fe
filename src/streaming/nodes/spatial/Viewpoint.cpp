/*
 * Reduces a camera to plain values and projects boxes into its view. The matrices supply the
 * position, direction and clip transform that TryCalculateScreenRect works with. It turns away a
 * box that reaches the camera's plane before it divides any corner by w.
 */
#include "streaming/nodes/spatial/Viewpoint.h"

#include "engine/render/Camera.h"

#include <limits>

namespace Quarn {

Viewpoint Viewpoint::Of(const Camera& camera) {
    return FromMatrices(camera.ViewMatrix(), camera.ProjectionMatrix(), camera.nearClip, camera.farClip);
}

Viewpoint Viewpoint::FromMatrices(const Mat4& view, const Mat4& projection, float nearClip, float farClip) {
    const Mat4 toWorld = glm::inverse(view);
    // An OpenGL camera looks along its own negative z axis, hence the sign.
    return {Vec3(toWorld[3]), -Vec3(toWorld[2]), projection * view, nearClip, farClip};
}

std::optional<ScreenRect> Viewpoint::TryCalculateScreenRect(const Bounds& box) const {
    // Distance along the view direction to the nearest corner. Looking along +z from the origin, a
    // unit cube centred at z = 10 gives 10 - 0.5 = 9.5.
    const float nearest = glm::dot(forward, box.Center() - position) - glm::dot(glm::abs(forward), box.HalfSize());
    // Written as a negation so that NaN is turned away too.
    if (!(nearest > 0))
        return std::nullopt;

    // The other seven corners are sums of the first and the box's edges.
    const Vec4 first = worldToClip * Vec4(box.min, 1);
    const Vec3 size = box.Size();
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high = -low;
    for (const Vec4& alongX : {first, first + worldToClip[0] * size.x}) {
        for (const Vec4& alongY : {alongX, alongX + worldToClip[1] * size.y}) {
            for (const Vec4& corner : {alongY, alongY + worldToClip[2] * size.z}) {
                const Vec2 point = Vec2(corner) / corner.w;
                low = glm::min(low, point);
                high = glm::max(high, point);
            }
        }
    }
    return ScreenRect{{low * 0.5f + 0.5f, high * 0.5f + 0.5f}, InverseLerp(nearClip, farClip, nearest)};
}

} // namespace Quarn

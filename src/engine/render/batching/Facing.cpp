/*
 * Groups normals by direction and tests whether a group can face the viewer.
 */
#include "engine/render/batching/Facing.h"

namespace Quarn {

// Even numbers are square to an axis, odd ones lean: (0, 0, -1) gives 10 and (0.6, 0.8, 0) gives
// 3.
int FacingOf(const Vec3& normal) {
    constexpr float k_Square = 0.9999f;
    const Vec3 size = glm::abs(normal);
    const int axis = size.x > std::max(size.y, size.z) ? 0 : size.y > size.z ? 1 : 2;
    const int direction = axis + (normal[axis] < 0 ? 3 : 0);
    return 2 * direction + (size[axis] > k_Square ? 0 : 1);
}

bool MayFace(const Bounds& normals, const Bounds& places, const Vec4& eye) {
    // The largest value that dot(normal, eye - place) can take, found axis by axis.
    const Vec3 low = Vec3(eye) - places.max * eye.w;
    const Vec3 high = Vec3(eye) - places.min * eye.w;
    const Vec3 largest =
        glm::max(glm::max(normals.min * low, normals.min * high), glm::max(normals.max * low, normals.max * high));
    // The sum is an upper bound, so a group may pass although none of its triangles faces the eye.
    return largest.x + largest.y + largest.z >= 0;
}

} // namespace Quarn

#pragma once

#include "core/Math.h"
#include "engine/scene/Layers.h"

namespace Quarn {

/// One look at the scene: that of a camera, of an eye or of the sun.
struct View {
    Mat4 fromWorld{1};
    Mat4 projection{1};
    /// In pixels.
    IVec2 size{1};
    LayerMask layers = k_AllLayers;

    Mat4 ToClip() const { return projection * fromWorld; }
    Vec3 Position() const { return glm::transpose(Mat3(fromWorld)) * -Vec3(fromWorld[3]); }
    Vec3 Forward() const { return -Vec3(fromWorld[0][2], fromWorld[1][2], fromWorld[2][2]); }
    bool IsParallel() const { return projection[2][3] == 0; }
    /// The viewer as a point (w = 1), or for a parallel projection as the direction toward it (w = 0).
    Vec4 Eye() const { return IsParallel() ? Vec4(-Forward(), 0) : Vec4(Position(), 1); }
};

} // namespace Quarn

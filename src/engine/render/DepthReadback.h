#pragma once

#include "core/Math.h"

#include <vector>

namespace Quarn {

/// A square map of how far the opaque geometry was from a camera. The renderer fills it in, on the main thread, a
/// frame or two after `Camera::RequestDepth`; poll `status`.
struct DepthReadback {
    enum class Status { Pending, Done, Failed };

    Status status = Status::Pending;
    int size = 0;
    /// Row by row from the bottom: the farthest depth under each texel, linear from 0 at the near plane to 1 at the
    /// far plane and for the sky.
    std::vector<float> depths;
    /// The camera's matrices in the frame that the depths were taken from.
    Mat4 view{1};
    Mat4 projection{1};
};

} // namespace Quarn

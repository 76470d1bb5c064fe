#pragma once

#include "core/Math.h"

namespace Quarn {

/// Turns a value that an input reports each frame into its change since the frame before.
struct DeltaCalculator {
    Vec2 delta{0};
    Vec2 frameDelta{0};

    void SetNewFrameDelta(Vec2 value) {
        delta = value - frameDelta;
        frameDelta = value;
    }

    void Reset() { *this = {}; }
};

} // namespace Quarn

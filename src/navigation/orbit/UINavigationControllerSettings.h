#pragma once

namespace Quarn {

/// How the orbit controller copes with a slow frame rate.
struct UINavigationControllerSettings {
    /// Input younger than this is always handled; a frame longer than this stops the keys from flying.
    float inputLagSkipThreshold = 0.25f;
    /// Between the two thresholds, only every n-th frame handles input.
    int inputLagSkipAmount = 3;
    /// Input older than this is dropped; a frame longer than this stops the camera.
    float inputLagCutoffThreshold = 1;
};

} // namespace Quarn

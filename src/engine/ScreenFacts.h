#pragma once

namespace Quarn {

/// What is known of the screen besides its size, which is in `RenderSettings`: `scene.System<ScreenFacts>()`.
struct ScreenFacts {
    float dpi = 96;
};

} // namespace Quarn

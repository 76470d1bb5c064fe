#pragma once

namespace Quarn {

/// What is known of the screen besides its size, which is in `RenderSettings`: `scene.System<ScreenFacts>()`.
struct ScreenFacts {
    float dpi = 96;
    /// The most pictures a second that the display shows, which frames wait for; 0 where nothing holds them back.
    float refreshRate = 0;
};

} // namespace Quarn

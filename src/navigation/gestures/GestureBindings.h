#pragma once

namespace Quarn {

class Scene;

/// Teaches the scene's input the composites and interactions that the action asset uses for drags and gestures.
void RegisterGestureBindings(Scene& scene);

} // namespace Quarn

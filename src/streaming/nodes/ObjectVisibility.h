#pragma once

#include <cstdint>

namespace Quarn {

class SceneObject;

/// Who wants a streamed object out of sight.
enum class HiddenBy : std::uint8_t { Streaming = 1, Filter = 2 };

/// Owns the active flag of a streamed object, so that several nodes can hide it: it shows when none of them does.
/// Each reason is a bit of the object's own (`SceneObject::SetSwitchedOffBy`).
struct ObjectVisibility {
    static void SetHidden(SceneObject& object, HiddenBy reason, bool hidden);
};

} // namespace Quarn

#pragma once

#include "engine/scene/Component.h"

namespace Quarn {

/// Who wants a streamed object out of sight.
enum class HiddenBy : std::uint8_t { Streaming = 1, Filter = 2 };

/// Owns the active flag of a streamed object, so that several nodes can hide it: it shows when none of them does.
class ObjectVisibility final : public Component {
public:
    /// An object gets the component only when it is first hidden.
    static void SetHidden(SceneObject& object, HiddenBy reason, bool hidden);

private:
    std::uint8_t m_Reasons = 0;
};

} // namespace Quarn

#pragma once

#include "core/Color.h"
#include "engine/widgets/Sprite.h"

#include <array>
#include <string>

namespace Quarn {

/// How a control could show its states by a colour or a sprite of one of its pictures. The touch controls keep their
/// own looks and do not consult it.
struct ControlTransition {
    enum class Type { SetColor = 0, SpriteSwap = 1 };
    enum class State { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    /// The name of the picture among the control's descendants.
    std::string targetGraphic;
    std::array<Color, 5> colorBlock{};
    std::array<Sprite, 5> spriteState{};

    bool operator==(const ControlTransition&) const = default;
};

} // namespace Quarn

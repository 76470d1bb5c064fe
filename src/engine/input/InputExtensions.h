#pragma once

#include "engine/input/IInputComposite.h"
#include "engine/input/IInputInteraction.h"
#include "engine/input/InputParameters.h"

#include <functional>
#include <memory>

namespace Quarn {

using CompositeFactory = std::function<std::unique_ptr<IInputComposite>(const InputParameters&)>;
using InteractionFactory = std::function<std::unique_ptr<IInputInteraction>(const InputParameters&)>;

/// The composites and interactions that the action asset may name.
struct InputExtensions {
    std::map<std::string, CompositeFactory> composites;
    std::map<std::string, InteractionFactory> interactions;

    /// Composites:
    ///   Vector2Composite  a unit direction from the parts up, down, left and right.
    ///   Vector3Composite  see that class.
    /// Interactions:
    ///   Value            performs on every change away from rest and cancels at rest. The default.
    ///   Press            performs when pressed and cancels when released.
    ///   PressAndRelease  performs on both.
    ///   Tap              performs on release, unless the pointer strayed more than `radius` pixels.
    ///   DoubleTap        performs on a press that follows the start of a tap within `seconds`.
    static InputExtensions Standard();
};

} // namespace Quarn

#pragma once

#include "navigation/modes/NavigationModeUIController.h"

namespace Quarn {

class XRSystem;

/// What the installed runtime says of itself, for the navigation modes to decide whether VR can start. Loads the
/// runtime for the question only, unless it is running already.
std::optional<XRRuntimeInfo> QueryXRRuntime(XRSystem& system);

} // namespace Quarn

#pragma once

namespace Quarn::GlobalToolSelector {

/// Clears the status, switches off the annotation tool, the measure tool and the active tool, and closes the dialog.
void DisableAllTools();

} // namespace Quarn::GlobalToolSelector

#pragma once

namespace Quarn {

class ShellLayout;
class UIStateManager;

/// Puts the room's user list and the details of one user into the shell, each shown while the store names it the
/// active dialog, and the microphone into the app bar.
void BuildCollaborationDialogs(ShellLayout& shell, UIStateManager& store);

} // namespace Quarn

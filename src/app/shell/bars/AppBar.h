#pragma once

#include <string>

namespace Quarn {

class ShellLayout;

/// Puts the app bar's buttons into the shell: the project list with its refresh, the profile with the account
/// dialog, and help. `dashboardAddress` is where the account dialog sends the user; empty hides its button.
void BuildAppBar(ShellLayout& shell, const std::string& dashboardAddress);

} // namespace Quarn

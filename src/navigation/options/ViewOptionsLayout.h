#pragma once

namespace Quarn {

class ShellLayout;

/// Puts the scene options and camera options buttons on the left bar, each with its dialog beside the bar.
void BuildViewOptions(ShellLayout& shell);

} // namespace Quarn

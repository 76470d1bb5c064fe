#pragma once

#include <optional>

struct SDL_Window;

namespace Quarn {

/// The X resource that desktops set to their text's dots per inch, such as "Xft.dpi:\t144"; none off X11 or without it.
std::optional<float> XftDpi(SDL_Window& window);

} // namespace Quarn

#include "engine/XftDpi.h"

#include "core/Text.h"

// Xlib's macros, such as None, would clash with names elsewhere, so it is read here alone.
#include <SDL.h>
#include <SDL_syswm.h>

namespace Quarn {

std::optional<float> XftDpi(SDL_Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(&window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const char* resources = XResourceManagerString(info.info.x11.display);
    for (const std::string_view line : Split(resources ? resources : "", '\n')) {
        constexpr std::string_view k_Name = "Xft.dpi:";
        if (line.starts_with(k_Name)) {
            const auto dpi = ParseNumber<float>(Trim(line.substr(k_Name.size())));
            if (dpi && *dpi > 0)
                return *dpi;
        }
    }
    return std::nullopt;
}

} // namespace Quarn

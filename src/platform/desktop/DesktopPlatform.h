#pragma once

#include "platform/Platform.h"

#include <optional>

namespace Quarn {

struct LaunchOptions {
    /// The command line, the program's own name first.
    std::vector<std::string> arguments;
    /// Replaces MORVANE_DATA_DIR, which in turn replaces "morvane-viewer" in the XDG data folder.
    std::optional<std::filesystem::path> dataFolder;
    /// Replaces MORVANE_SETTINGS, which in turn replaces "morvane-viewer/deployment.json" in the XDG config folder.
    std::optional<std::filesystem::path> settingsFile;
};

/// Makes the platform of a Linux desktop; it needs no window yet.
///
/// Gives none when a running viewer takes this launch over, and the program should then exit with success. That is the
/// viewer that uses the same data folder or, for a link and no chosen folder, the one that last opened the browser.
/// It receives the link, if the last argument is one, as `deepLinkActivated`.
std::optional<Platform> StartDesktopPlatform(const LaunchOptions& options);

} // namespace Quarn

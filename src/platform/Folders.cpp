/*
 * Resolves the executable once and goes up two folders: /opt/x/bin/viewer gives
 * /opt/x/share/morvane-viewer.
 */
#include "platform/Folders.h"

namespace Quarn {

std::filesystem::path AssetsFolder() {
    static const auto s_Folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "morvane-viewer";
    return s_Folder;
}

} // namespace Quarn

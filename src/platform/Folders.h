#pragma once

#include <filesystem>

namespace Quarn {

/// Where the program's files are.
struct Folders {
    /// The shipped, read-only files.
    std::filesystem::path assets;
    /// This viewer's token, preferences and project cache. Only its owner may enter it.
    std::filesystem::path persistentData;
    /// Shared with the other Morvane programs on the device; it may not exist yet.
    std::filesystem::path programData;
};

/// The shipped files, found from the executable so that the working directory does not matter.
std::filesystem::path AssetsFolder();

} // namespace Quarn

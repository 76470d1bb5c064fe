#pragma once

#include <filesystem>

namespace Quarn::PlatformUtils {

/// Creates the folder that the viewer shares with the local sync service, and returns it. Being denied access is only
/// logged; the path itself is logged the first time.
std::filesystem::path InitProgramData(const std::filesystem::path& programData);

} // namespace Quarn::PlatformUtils

#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quarn {

/// What one run of the viewer in a process of its own is asked to do.
struct ViewerRun {
    /// "open", "open-trimmed", "list", "read-floor" or "fetch-floor".
    std::string kind;
    std::filesystem::path session;
    std::string projectId;
    /// The viewer's data folder, which holds the project cache; empty for a cold open.
    std::filesystem::path data;
    /// Also orbit, pick and filter once the model is complete.
    bool isMeasuringFrames = false;
    std::vector<float> corridorEye;
    int opens = 1;
    /// Megabytes of installed memory to report, none for the machine's own.
    int installedMemory = 0;
};

/// Runs it in this process and returns what it measured.
nlohmann::json RunViewer(const ViewerRun& run);

} // namespace Quarn

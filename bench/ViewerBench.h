#pragma once

#include "bench/Figure.h"
#include "bench/ViewerRuns.h"

#include <filesystem>
#include <vector>

namespace Quarn {

/// Writes the sample buildings into `work`, serves them from the local services in another process, and measures
/// the viewer's opening, frames, taps, filters and memory, each run in a process of its own.
std::vector<Figure> MeasureViewer(const std::filesystem::path& work, bool isCapped);

ViewerRun ViewerRunFromJson(const std::string& text);

} // namespace Quarn

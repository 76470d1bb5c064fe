#pragma once

#include "core/DateTime.h"
#include "core/Geometry.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Quarn {

struct SampleBuildingOptions {
    std::string projectId = "linden-court";
    std::string name = "Linden Court";
    std::string organization = "Studio North";
    /// About how many instances. The building grows longer and taller, and then into a campus.
    int instances = 3000;
    DateTime published = DateTime::FromCivil({2021, 6, 21, 12});
};

/// What was written, and places in the first building that tests and benchmarks can go to.
struct SampleBuildingFacts {
    int instances = 0;
    int instancesWithOwnMesh = 0;
    size_t triangles = 0;
    Bounds bounds;
    /// At eye height at the west end of the first upper corridor, which runs along +X.
    Vec3 corridorEye{0};
    /// Points on the floor: from the forecourt through the entrance door and up the stairs to the next storey.
    std::vector<Vec3> wayUpstairs;
};

/// Writes an office building on its site as a project folder with the sources "architecture" and "services". The
/// same options always give the same files.
SampleBuildingFacts WriteSampleBuilding(const std::filesystem::path& folder, const SampleBuildingOptions& options = {});

} // namespace Quarn

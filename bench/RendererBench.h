#pragma once

#include "bench/Figure.h"

#include <filesystem>

namespace Quarn {

/// The renderer alone, orbiting 50,000 instances of about 40 triangles in 30 materials, 60% of which share 50 meshes.
/// Unless `pictures` is empty, the first place of the orbit is written there as renderer.png and floor.png.
std::vector<Figure> MeasureRenderer(const std::filesystem::path& pictures = {});

} // namespace Quarn

#pragma once

#include "bench/Figure.h"

namespace Quarn {

/// The renderer alone, orbiting 50,000 instances of about 40 triangles in 30 materials, 60% of which share 50 meshes.
std::vector<Figure> MeasureRenderer();

} // namespace Quarn

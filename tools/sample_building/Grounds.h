#pragma once

#include "sample_building/OfficeBlock.h"

namespace Quarn::Sample {

/// The plot around a block, in the block's coordinates. Plots of equal blocks tile into a campus.
Bounds PlotOf(const BlockPlan& plan);

/// Lawn, forecourt, paths, trees and street furniture.
void BuildGrounds(ModelAuthor& author, const Catalog& catalog, const BlockPlan& plan);

} // namespace Quarn::Sample

#pragma once

#include "core/Geometry.h"

namespace Quarn {

/// Triangles are sorted by the way they face, so that whole groups that look away from the viewer can be skipped
/// before a single vertex is processed. In a building that is nearly half of everything.
///
/// Each of the six directions along the axes has two groups: triangles square to it, and those that only lean toward
/// it. Keeping them apart stops a few round columns from spoiling the test for all the walls.
inline constexpr int k_FacingCount = 12;

/// The group for a unit normal.
int FacingOf(const Vec3& normal);

/// Whether any triangle with a normal within `normals` and a place within `places` could show its front to `eye`,
/// which is a point (w = 1) or the direction toward a distant viewer (w = 0).
bool MayFace(const Bounds& normals, const Bounds& places, const Vec4& eye);

} // namespace Quarn

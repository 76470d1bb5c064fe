#pragma once

#include "engine/render/Mesh.h"

/// Simple meshes with normals and texture coordinates, centred on the origin. Each call makes a new mesh.
namespace Quarn::Primitives {

/// Side 1.
MeshPtr Cube();
/// Side 1, in the x-y plane, facing -z: a viewer who looks along +z sees its front, with u right and v up.
MeshPtr Quad();
/// Diameter 1.
MeshPtr Sphere();
/// Diameter 1 and height 1, along y.
MeshPtr Cylinder();
/// The surface swept by turning a profile of (radius, height) points, listed from bottom to top, about the y axis.
/// A point listed twice makes a sharp edge.
MeshPtr Lathe(std::span<const Vec2> profile, int segments = 24);

} // namespace Quarn::Primitives

/*
 * Mirrors in C++ the per-view data that the shaders read: matrices, eye, sun, sky and local
 * lights. The members are all matrices and four-component vectors, which std140 packs without
 * padding, so their order alone fixes the offsets.
 */
#pragma once

#include "core/Math.h"

#include <array>

namespace Quarn {

inline constexpr int k_MaxLocalLights = 16;

/// The uniform block of assets/shaders/include/view.glsl, which explains the fields.
struct ViewUniforms {
    Mat4 viewProjection{1};
    Mat4 clipToDirection{1};
    std::array<Mat4, 2> worldToShadow{};
    Vec4 shadowOffsets{0};
    Vec4 eye{0};
    Vec4 viewport{0};
    Vec4 sunDirection{0, 1, 0, 0};
    Vec4 sunColor{0};
    Vec4 skyLight{0};
    Vec4 groundLight{0};
    Vec4 skyZenith{0};
    Vec4 skyHorizon{0};
    Vec4 skyGround{0};
    std::array<Vec4, k_MaxLocalLights> lightPosition{};
    std::array<Vec4, k_MaxLocalLights> lightColor{};
    std::array<Vec4, k_MaxLocalLights> lightDirection{};
};

} // namespace Quarn

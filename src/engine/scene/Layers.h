#pragma once

#include <cstdint>

namespace Quarn {

/// One of 32 groups that cameras and rays can choose between. `Scene::LayerNamed` hands them out.
using Layer = int;
using LayerMask = uint32_t;

inline constexpr int k_LayerCount = 32;
/// Named "Default".
inline constexpr Layer k_DefaultLayer = 0;
inline constexpr LayerMask k_AllLayers = ~LayerMask{0};

constexpr LayerMask MaskOf(Layer layer) {
    return LayerMask{1} << layer;
}

} // namespace Quarn

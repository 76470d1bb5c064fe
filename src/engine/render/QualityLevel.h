#pragma once

#include <array>
#include <string_view>

namespace Quarn {

enum class AntiAliasing { None, SmoothEdges, Multisample };

/// One trade between the look of a frame and its cost.
struct QualityLevel {
    std::string_view name;
    /// The scene is drawn at a reduced scale on screens whose shorter side has more pixels than this.
    int maxResolution = 0;
    AntiAliasing antiAliasing = AntiAliasing::None;
    /// Whether opaque surfaces show glints and mirror the sky. Glass always does.
    bool highlights = false;
    /// Whether inside corners are darkened; only together with anti-aliasing.
    bool shadesCreases = false;
    int maxLocalLights = 0;
    /// The side of each shadow cascade in texels, or 0 for no shadows.
    int shadowResolution = 0;
    /// Shadow edges are filtered over this many samples squared.
    int shadowTaps = 0;
    /// Up to this far from the camera, shadows have their finest detail.
    float shadowDistance = 0;

    bool HasShadows() const { return shadowResolution > 0; }
};

/// From the cheapest to the finest.
inline constexpr std::array k_QualityLevels{
    QualityLevel{.name = "Low", .maxResolution = 720, .maxLocalLights = 4},
    QualityLevel{.name = "Medium",
                 .maxResolution = 1440,
                 .antiAliasing = AntiAliasing::SmoothEdges,
                 .highlights = true,
                 .shadesCreases = true,
                 .maxLocalLights = 8,
                 .shadowResolution = 2048,
                 .shadowTaps = 2,
                 .shadowDistance = 25},
    QualityLevel{.name = "High",
                 .maxResolution = 4320,
                 .antiAliasing = AntiAliasing::Multisample,
                 .highlights = true,
                 .shadesCreases = true,
                 .maxLocalLights = 16,
                 .shadowResolution = 4096,
                 .shadowTaps = 3,
                 .shadowDistance = 40},
};

inline constexpr int k_DefaultQualityLevel = 1;

} // namespace Quarn

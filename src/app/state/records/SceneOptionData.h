/*
 * Holds the scene's display options, skybox and climate included, as plain values that are
 * compared member by member.
 */
#pragma once

#include "core/Color.h"

namespace Quarn {

enum class SkyboxType { Light, Dark, Custom };
enum class WeatherType { HeavyRain, Sunny };

struct SkyboxData {
    SkyboxType skyboxType = SkyboxType::Light;
    Color customColor;

    // The custom colour counts for every type, so two Light skyboxes with different custom colours
    // are unequal.
    bool operator==(const SkyboxData&) const = default;
};

struct SceneOptionData {
    bool enableTexture = true;
    /// Whether the model's own lights shine.
    bool enableLightData = false;
    SkyboxData skyboxData;
    bool enableClimateSimulation = false;
    WeatherType weatherType = WeatherType::HeavyRain;
    float temperature = 0;

    bool operator==(const SceneOptionData&) const = default;
};

} // namespace Quarn

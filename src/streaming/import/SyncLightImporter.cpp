/*
 * Turns a light of the model into a light component, with its intensity compressed and its colour
 * tinted by temperature. The intensity is worked out first, because a missing range is derived
 * from it.
 */
#include "streaming/import/SyncLightImporter.h"

#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "streaming/import/ImportersUtils.h"

#include <cmath>

namespace Quarn {
namespace {

constexpr float k_DefaultIntensity = 1;
constexpr double k_IntensityExponent = 0.25;
constexpr double k_IntensityMultiplier = 0.2;
/// A light without a range of its own reaches as far as it is this bright.
constexpr float k_IntensityAtRange = 0.02f;

float Intensity(const SyncLight& light) {
    if (light.Intensity <= 0)
        return k_DefaultIntensity;
    const double candelas =
        ImportersUtils::GetCandelasIntensity(light.Intensity, light.IntensityUnit, light.Type, light.SpotAngle);
    // The fourth root flattens the scale: 625 candelas give 5 * 0.2 = 1, and 10000 give 10 * 0.2 =
    // 2.
    const auto intensity = static_cast<float>(std::pow(candelas, k_IntensityExponent) * k_IntensityMultiplier);
    // Catches, for instance, a spot light in lumens with an angle of 0, whose candelas are
    // infinite.
    return std::isfinite(intensity) ? intensity : k_DefaultIntensity;
}

} // namespace

void SyncLightImporter::Import(const SyncLight& syncLight, SceneObject& object) const {
    const float intensity = Intensity(syncLight);
    // Follows from the inverse square law: intensity 2 falls to 0.02 at sqrt(2 / 0.02) = 10.
    const float range = syncLight.Range > 0 ? syncLight.Range : std::sqrt(intensity / k_IntensityAtRange);

    Light& light = object.Add<Light>();
    // A temperature of 0 or below gives white, which leaves the light's own colour as it is.
    light.color = ImportersUtils::ColorFromTemperature(syncLight.Temperature) *
                  ImportersUtils::GetQuarnColor(syncLight.Color, false);
    light.colorTemperature = syncLight.Temperature;

    switch (syncLight.Type) {
    case SyncLightType::Spot:
        light.type = LightType::Spot;
        light.intensity = intensity;
        light.range = range;
        light.spotAngle = syncLight.SpotAngle;
        light.shadows = LightShadows::Hard;
        break;
    case SyncLightType::Directional:
        light.type = LightType::Directional;
        // A directional light has no position to measure from, so the range is not passed on.
        light.intensity = intensity;
        break;
    case SyncLightType::Point:
        light.type = LightType::Point;
        light.intensity = intensity;
        light.range = range;
        break;
    }
}

} // namespace Quarn

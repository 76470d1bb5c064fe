/*
 * Holds conversions of colour, light intensity and scene object data for the importers. A colour
 * temperature goes through a chromaticity and linear RGB to sRGB, and lumens are spread over the
 * solid angle of the light's cone. `ApplyInstance` combines the helpers for transform and
 * metadata.
 */
#include "streaming/import/ImportersUtils.h"

#include "engine/scene/SceneObject.h"
#include "streaming/import/Metadata.h"
#include "syncmodel/items/SyncObjectInstance.h"

namespace Quarn::ImportersUtils {
namespace {

constexpr float k_FullSphere = 360;
constexpr float k_ColdestKelvin = 1000;
constexpr float k_HottestKelvin = 40000;

/// Krystek's rational fit of the Planckian locus, in CIE 1960 (u, v).
Vec2 PlanckianLocus(double t) {
    const double u =
        (0.860117757 + 1.54118254e-4 * t + 1.28641212e-7 * t * t) / (1 + 8.42420235e-4 * t + 7.08145163e-7 * t * t);
    const double v =
        (0.317398726 + 4.22806245e-5 * t + 4.20481691e-8 * t * t) / (1 - 2.89741816e-5 * t + 1.61456053e-7 * t * t);
    return Vec2(u, v);
}

Vec3 LinearRgbFromChromaticity(Vec2 uv) {
    // These are X, Y and Z without their common divisor 2u - 8v + 4. It only scales the
    // brightness, which `ColorFromTemperature` normalises anyway.
    const Vec3 xyz(3 * uv.x, 2 * uv.y, 4 - uv.x - 10 * uv.y);
    return {glm::dot(xyz, Vec3(3.2406f, -1.5372f, -0.4986f)), glm::dot(xyz, Vec3(-0.9689f, 1.8758f, 0.0415f)),
            glm::dot(xyz, Vec3(0.0557f, -0.2040f, 1.0570f))};
}

} // namespace

Color GetQuarnColor(const SyncColor& color, bool keepAlpha) {
    return {color.R, color.G, color.B, keepAlpha ? color.A : 1};
}

Color ColorFromTemperature(float kelvin) {
    if (std::isnan(kelvin) || kelvin <= 0)
        return k_White;
    const Vec2 chromaticity = PlanckianLocus(std::clamp(kelvin, k_ColdestKelvin, k_HottestKelvin));
    // Some temperatures lie outside the RGB gamut: at 1000 K blue comes to about -0.06 and is cut
    // to 0.
    Vec3 rgb = glm::max(LinearRgbFromChromaticity(chromaticity), 0.0f);
    // The brightest channel becomes 1. This must happen on linear values, before the sRGB curve.
    rgb /= std::max({rgb.x, rgb.y, rgb.z});
    return Color{rgb.x, rgb.y, rgb.z}.ToSrgb();
}

float GetCandelasIntensity(float intensity, SyncLightIntensityUnit unit, SyncLightType type, float apexAngle) {
    if (unit != SyncLightIntensityUnit::Lumen)
        return intensity;
    // A point light without an angle shines all round: 1000 lumens over 360 degrees give 1000 /
    // 4π, or about 80 candelas.
    return LumenToCandelas(intensity, type == SyncLightType::Point && apexAngle == 0 ? k_FullSphere : apexAngle);
}

float LumenToCandelas(float lumen, float apexAngle) {
    const double halfAngle = apexAngle * k_DegreesToRadians / 2;
    // The divisor is the cone's solid angle in steradians. For 120 degrees it is 2π * (1 - 0.5) =
    // π. An angle of 0 makes it 0, and a positive flux then gives infinity.
    return lumen / (2 * k_Pi * (1 - static_cast<float>(std::cos(halfAngle))));
}

void SetTransform(SceneObject& object, const SyncTransform& transform) {
    object.SetLocal({transform.Position, Normalized(transform.Rotation), transform.Scale});
}

void SetMetadata(SceneObject& object, std::shared_ptr<const SyncMetadata> metadata) {
    object.FindOrAdd<Metadata>().SetParameters(std::move(metadata));
}

void ApplyInstance(SceneObject& object, const std::shared_ptr<const SyncObjectInstance>& instance) {
    object.SetName(instance->Name);
    SetTransform(object, instance->Transform);
    // The pointer shares ownership of the whole instance but points at the metadata within it, so
    // nothing is copied and the instance lives as long as the component uses it. Null clears the
    // parameters of an earlier version.
    SetMetadata(object,
                instance->Metadata ? std::shared_ptr<const SyncMetadata>(instance, &*instance->Metadata) : nullptr);
}

} // namespace Quarn::ImportersUtils

#pragma once

#include "core/Color.h"
#include "syncmodel/items/SyncLight.h"

#include <memory>

namespace Quarn {
class SceneObject;
struct SyncMetadata;
struct SyncObjectInstance;
struct SyncTransform;
} // namespace Quarn

/// The small conversions that the importers share. Models use the engine's axes, units and colour space.
namespace Quarn::ImportersUtils {

Color GetQuarnColor(const SyncColor& color, bool keepAlpha);
/// The colour of a black body at its brightest; white for a temperature of 0 or below.
Color ColorFromTemperature(float kelvin);

/// Only lumens are converted; every other unit counts as candelas. The angle is that of the whole cone, in degrees.
float GetCandelasIntensity(float intensity, SyncLightIntensityUnit unit, SyncLightType type, float apexAngle);
float LumenToCandelas(float lumen, float apexAngle);

void SetTransform(SceneObject& object, const SyncTransform& transform);
/// Gives the object a `Metadata` component with these parameters and no others.
void SetMetadata(SceneObject& object, std::shared_ptr<const SyncMetadata> metadata);
/// Gives the object the instance's name, transform and metadata.
void ApplyInstance(SceneObject& object, const std::shared_ptr<const SyncObjectInstance>& instance);

} // namespace Quarn::ImportersUtils

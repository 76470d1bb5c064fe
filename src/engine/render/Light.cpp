/*
 * Keeps the scene's list of lights in step with enabling and disabling. The list holds plain
 * pointers to the lights, so `OnDisable` has to take out what `OnEnable` put in.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderScene.h"
#include "engine/scene/Scene.h"

namespace Quarn {

void Light::OnEnable() {
    GetScene().System<RenderScene>().lights.push_back(this);
}

void Light::OnDisable() {
    std::erase(GetScene().System<RenderScene>().lights, this);
}

void Light::CopyTo(SceneObject& clone) const {
    auto& copy = clone.Add<Light>(type);
    copy.color = color;
    copy.colorTemperature = colorTemperature;
    copy.intensity = intensity;
    copy.range = range;
    copy.spotAngle = spotAngle;
    copy.shadows = shadows;
    copy.SetEnabled(IsEnabled());
}

} // namespace Quarn

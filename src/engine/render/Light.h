#pragma once

#include "core/Color.h"
#include "engine/scene/Component.h"

namespace Quarn {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

/// Shines from its object, along the object's forward direction. The sun is the first live directional light that has
/// shadows, else the first one: it alone casts shadows, and the sky follows its height and intensity. Of the other
/// lights, a view uses the nearest few that its quality level allows.
class Light final : public Component {
public:
    explicit Light(LightType lightType = LightType::Point) : type(lightType) {}

    LightType type;
    Color color = k_White;
    /// In kelvin, for information: `color` alone decides the tint.
    float colorTemperature = 6500;
    float intensity = 1;
    /// Where a point or spot light has faded to nothing. It shrinks and grows with the light's space.
    float range = 10;
    /// The full angle of a spot light's cone.
    float spotAngle = 30;
    LightShadows shadows = LightShadows::None;

private:
    void OnEnable() override;
    void OnDisable() override;
    void CopyTo(SceneObject& clone) const override;
};

} // namespace Quarn

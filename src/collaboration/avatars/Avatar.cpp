#include "collaboration/avatars/Avatar.h"

#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Quarn {
namespace {

/// Picking rays leave this layer out.
constexpr std::string_view k_AvatarLayer = "Avatars";
constexpr float k_HeadSize = 0.3f;

} // namespace

Avatar& Avatar::Create(SceneObject& parent) {
    SceneObject& object = parent.CreateChild("Avatar");
    const Layer layer = object.GetScene().LayerNamed(k_AvatarLayer);
    object.SetLayer(layer);
    Avatar& avatar = object.Add<Avatar>();
    SceneObject& body = object.CreateChild("Head");
    body.SetLayer(layer);
    body.SetLocalScale(Vec3(k_HeadSize));
    avatar.m_Material = Material::Create("Unlit/Opaque");
    avatar.m_Material->SetColor("_Color", avatar.m_Color);
    body.Add<MeshVisual>(Primitives::Sphere(), avatar.m_Material).SetCastsShadows(false);
    avatar.m_Body = &body;
    return avatar;
}

void Avatar::SetColor(const Color& color) {
    m_Color = color;
    if (m_Material)
        m_Material->SetColor("_Color", color);
}

void Avatar::SetNormalizedLevel(float level) {
    m_Level = std::clamp(level, 0.0f, 1.0f);
    ShowLevel();
}

void Avatar::ShowLevel() {
    // A speaker's head swells a little with their voice.
    if (m_Body)
        m_Body->SetLocalScale(Vec3(k_HeadSize * (1 + 0.3f * m_Level)));
}

} // namespace Quarn

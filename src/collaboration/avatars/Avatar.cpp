#include "collaboration/avatars/Avatar.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/builder/Elements.h"

namespace Quarn {
namespace {

/// Picking rays leave this layer out.
constexpr std::string_view k_AvatarLayer = "Avatars";
constexpr float k_HeadSize = 0.3f;
/// Canvas units to metres: the tag's text reads like a caption from a few metres away.
constexpr float k_TagScale = 0.004f;
constexpr float k_TagHeight = 0.35f;
/// Farther than these, the head and the tag grow with the distance, so that a collaborator across the model still
/// shows as a head of about 35 pixels in a 720-pixel view and their name stays readable.
constexpr float k_HeadFullSizeDistance = 6;
constexpr float k_TagFullSizeDistance = 3;

Widget& BuildNameTag(SceneObject& parent) {
    using namespace Ui;
    const Theme& theme = GetTheme();
    return Row({Plate("Bubble", k_Gray)
                    .Add(Caption().Named("Initials").Weight(FontWeight::SemiBold).At(Anchor::Center))
                    .Size(32)
                    .Round(),
                Body().Named("Name"), Icon("mic_off").Named("Muted").Tint(theme.textMuted)})
        .Named("Name Tag")
        .Gap(theme.grid)
        .Padding(theme.grid)
        .Background(theme.panel)
        .Round()
        .PassThrough()
        .With<Canvas>(CanvasSpace::World)
        .Build(parent);
}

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
    Widget& tag = BuildNameTag(object);
    tag.SetPivot({0.5f, 0});
    tag.Owner().SetLayer(layer);
    tag.Owner().SetLocal({{0, k_TagHeight, 0}, k_NoRotation, Vec3(k_TagScale)});
    avatar.m_NameTag = tag.Owner();
    avatar.ShowTag();
    return avatar;
}

void Avatar::SetColor(const Color& color) {
    m_Color = color;
    if (m_Material)
        m_Material->SetColor("_Color", color);
    ShowTag();
}

void Avatar::SetFullName(std::string name) {
    m_FullName = std::move(name);
    ShowTag();
}

void Avatar::SetInitials(std::string initials) {
    m_Initials = std::move(initials);
    ShowTag();
}

void Avatar::SetMuted(bool muted) {
    m_Muted = muted;
    ShowTag();
}

void Avatar::ShowTag() {
    SceneObject* tag = m_NameTag.Get();
    if (!tag)
        return;
    Widget& widget = tag->Get<Widget>();
    widget.Find("Name")->Owner().Get<Label>().SetText(m_FullName);
    widget.Find("Bubble/Initials")->Owner().Get<Label>().SetText(m_Initials);
    widget.Find("Bubble")->Owner().Get<Picture>().SetColor(m_Color);
    widget.Find("Muted")->Owner().SetActive(m_Muted);
}

void Avatar::OnLateUpdate() {
    SceneObject* tag = m_NameTag.Get();
    const Camera* camera = Camera::Main(Owner().GetScene());
    if (!tag || !camera)
        return;
    const float distance = glm::distance(Owner().Position(), camera->Owner().Position());
    const float headGrowth = std::max(1.0f, distance / k_HeadFullSizeDistance);
    const float tagGrowth = std::max(1.0f, distance / k_TagFullSizeDistance);
    if (headGrowth != m_Growth) {
        m_Growth = headGrowth;
        ShowLevel();
    }
    tag->SetLocalPosition({0, k_TagHeight * headGrowth, 0});
    tag->SetLocalScale(Vec3(k_TagScale * tagGrowth));
    // The canvas shows its face along -z: turned as the camera is, it faces the viewer and reads level.
    tag->SetRotation(camera->Owner().Rotation());
}

void Avatar::SetNormalizedLevel(float level) {
    m_Level = std::clamp(level, 0.0f, 1.0f);
    ShowLevel();
}

void Avatar::ShowLevel() {
    // A speaker's head swells a little with their voice.
    if (m_Body)
        m_Body->SetLocalScale(Vec3(k_HeadSize * m_Growth * (1 + 0.3f * m_Level)));
}

} // namespace Quarn

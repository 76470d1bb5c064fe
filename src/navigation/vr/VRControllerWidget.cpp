/*
 * Builds a world-space panel with four anchors for a hand controller and keeps it in place by
 * copying the controller's pose each late update. As the panel is a separate object, its active
 * state and its end must be passed on by hand.
 */
#include "navigation/vr/VRControllerWidget.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Widget.h"

namespace Quarn {

VRControllerWidget::VRControllerWidget(Settings settings) : m_Settings(settings) {
    using Alignment = DeviceAlignmentAnchor::Alignment;
    SceneObject& panel = GetScene().Create(Owner().Name() + " Panel");
    m_Canvas = &panel.Add<Canvas>(CanvasSpace::World);
    // Drawn after the panel before the eyes, and hit first where the two overlap.
    m_Canvas->SetOrder(1);
    Widget& root = m_Canvas->GetWidget();
    root.SetPivot({0.5f, 0});
    // With the pivot at the middle of the bottom edge, the configured position is where that point
    // lies and the panel rises from it.
    root.SetSize(settings.area);

    const auto anchor = [&](const char* name, Alignment alignment, Vec2 point) -> Widget& {
        Widget& widget = root.AddChild(name);
        widget.SetAnchors(point, point);
        widget.SetSize(Vec2(0));
        m_Anchors.push_back({settings.device, alignment, &widget});
        return widget;
    };
    Widget& area = anchor("Up Anchor", Alignment::Up, {0.5f, 0});
    // Up starts as a point like the others and is then stretched over the whole panel with no
    // margin.
    area.SetAnchors({0, 0}, {1, 1});
    area.SetOffsets({0, 0}, {0, 0});
    anchor("Left Anchor", Alignment::Left, {0, 0.5f});
    anchor("Down Anchor", Alignment::Down, {0.5f, 0});
    anchor("Right Anchor", Alignment::Right, {1, 0.5f});
    // Places the panel at once instead of leaving it at its initial pose until the first late
    // update.
    Follow();
}

VRControllerWidget::~VRControllerWidget() = default;

void VRControllerWidget::SetRotation(const Vec3& euler) {
    for (SceneObject& child : Owner().Children())
        child.SetLocalRotation(FromEuler(euler));
}

void VRControllerWidget::OnEnable() {
    if (m_Canvas)
        m_Canvas->Owner().SetActive(true);
}

void VRControllerWidget::OnDisable() {
    if (m_Canvas)
        m_Canvas->Owner().SetActive(false);
}

void VRControllerWidget::OnDestroy() {
    if (!m_Canvas)
        return;
    // Must come before the panel is destroyed, as elements still under it would go with it.
    // Inactive ones are included.
    for (VRAnchor* element : m_Canvas->Owner().FindAllInChildren<VRAnchor>(Inactive::Include))
        element->Restore();
    m_Canvas->Owner().DestroyNow();
}

void VRControllerWidget::OnLateUpdate() {
    Follow();
}

void VRControllerWidget::Follow() {
    if (!m_Canvas)
        return;
    const Quat rotation = Owner().Rotation();
    // The tilt is multiplied on the right, so it leans about the controller's own axes however the
    // hand is turned.
    m_Canvas->Owner().SetLocal({Owner().PointToWorld(m_Settings.position), rotation * FromEuler(m_Settings.rotation),
                                Vec3(m_Settings.unitSize)});
}

} // namespace Quarn

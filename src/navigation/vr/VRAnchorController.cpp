#include "navigation/vr/VRAnchorController.h"

#include "app/state/UIStateManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/xr/XRRig.h"
#include "platform/Log.h"

namespace Quarn {

VRAnchorController::VRAnchorController(XRRig& rig) : m_Rig(&rig) {
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe(
        [this](const UIProjectStateData& project) { OnProjectStateChanged(project); });
}

VRAnchorController::~VRAnchorController() {
    Unload();
}

void VRAnchorController::Load() {
    if (IsLoaded())
        return;
    if (!m_Rig) {
        Log::Error("[{}] main camera not found!", "VRAnchorController");
        return;
    }
    SceneObject& camera = m_Rig->CameraObject();
    WidgetSystem& widgets = GetScene().System<WidgetSystem>();
    // The canvases are stacked a hair apart, so that those drawn later stay in front.
    float depth = uiCanvasDistance;
    for (Canvas* canvas : widgets.RootCanvases()) {
        if (canvas->Space() != CanvasSpace::Screen)
            continue;
        SceneObject& object = canvas->Owner();
        Widget& widget = canvas->GetWidget();
        m_Moved.push_back({canvas, object.Parent(), object.Local(), widget.Size().x});
        canvas->SetSpace(CanvasSpace::World);
        object.SetParent(&camera, Keep::Local);
        widget.SetWidth(uiCanvasWidthOverride);
        widget.SetPivot({0.5f, 0.5f});
        object.SetLocal({{0, 0, depth}, {1, 0, 0, 0}, Vec3(uiCanvasSize)});
        depth -= 0.001f;
    }
    widgets.SetRayInputEnabled(true);
}

void VRAnchorController::Unload() {
    for (auto it = m_Moved.rbegin(); it != m_Moved.rend(); ++it) {
        if (!it->canvas)
            continue;
        SceneObject& object = it->canvas->Owner();
        object.SetParent(it->parent.Get(), Keep::Local);
        object.SetLocal(it->local);
        it->canvas->GetWidget().SetWidth(it->width);
        it->canvas->SetSpace(CanvasSpace::Screen);
    }
    m_Moved.clear();
    GetScene().System<WidgetSystem>().SetRayInputEnabled(false);
}

void VRAnchorController::OnProjectStateChanged(const UIProjectStateData& project) {
    if (!m_Rig || (m_CameraTransformInfo && *m_CameraTransformInfo == project.cameraTransformInfo))
        return;
    const CameraTransformInfo& pose = project.cameraTransformInfo;
    m_Rig->MoveCameraToWorldLocation(pose.position);
    const float yaw = ToEuler(m_Rig->Owner().Rotation()).y;
    m_Rig->RotateAroundCameraUsingRigUp(pose.rotation.y - yaw);
    m_CameraTransformInfo = pose;
}

} // namespace Quarn

/*
 * Switches the screen canvases to world space and carries them before the camera, lends marked
 * elements to the controllers' anchors, and reverses it all on unload. `Load` fills the list of
 * moved canvases and the list of anchors, `OnLateUpdate` places the canvases from the first, and
 * `Unload` walks both backwards. Separately, announced project records move the rig whenever their
 * camera pose changes.
 */
#include "navigation/vr/VRAnchorController.h"

#include "app/state/UIStateManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/xr/XRRig.h"
#include "navigation/vr/VRAnchor.h"
#include "navigation/vr/VRControllerWidget.h"
#include "platform/Log.h"

namespace Quarn {

VRAnchorController::VRAnchorController(XRRig& rig) : m_Rig(&rig) {
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe(
        [this](const UIProjectStateData& project) { OnProjectStateChanged(project); });
}

VRAnchorController::~VRAnchorController() {
    // Gives the canvases back even if nobody called `Unload` first.
    Unload();
}

void VRAnchorController::Load() {
    // Loaded means that at least one canvas was moved; a second pass would record the VR state as
    // the one to return to.
    if (IsLoaded())
        return;
    if (!m_Rig) {
        Log::Error("[{}] main camera not found!", "VRAnchorController");
        return;
    }
    WidgetSystem& widgets = GetScene().System<WidgetSystem>();
    // The canvases are stacked a hair apart, so that those drawn later stay in front.
    float depth = uiCanvasDistance;
    for (Canvas* canvas : widgets.RootCanvases()) {
        if (canvas->Space() != CanvasSpace::Screen)
            continue;
        SceneObject& object = canvas->Owner();
        Widget& widget = canvas->GetWidget();
        // Saved before the space, parent, width and pivot change below.
        m_Moved.push_back({canvas, object.Parent(), object.Local(), widget.Size().x, widget.Pivot(), depth});
        canvas->SetSpace(CanvasSpace::World);
        // Left where it is in the tree, and carried along instead: the VR scene may go at any moment, and what is
        // under its objects goes with it.
        object.SetParent(nullptr, Keep::World);
        widget.SetWidth(uiCanvasWidthOverride);
        widget.SetPivot({0.5f, 0.5f});
        // From a distance of 1, the canvases lie at 1, 0.999, 0.998 and so on.
        depth -= 0.001f;
    }
    FollowCamera();

    std::vector<DeviceAlignmentAnchor> anchors;
    for (const VRControllerWidget* controller : m_Rig->Owner().FindAllInChildren<VRControllerWidget>(Inactive::Include))
        anchors.insert(anchors.end(), controller->Anchors().begin(), controller->Anchors().end());
    // All elements are gathered before the first one attaches, since attaching takes elements out
    // of the trees searched here.
    for (const MovedCanvas& moved : m_Moved) {
        for (VRAnchor* anchor : moved.canvas->Owner().FindAllInChildren<VRAnchor>(Inactive::Include))
            m_VrAnchors.emplace_back(anchor);
    }
    for (const Handle<VRAnchor>& anchor : m_VrAnchors)
        anchor->Attach(anchors);
    widgets.SetRayInputEnabled(true);
}

void VRAnchorController::Unload() {
    // Last attached, first restored, so that sibling indices fit again. If A and B were children 0
    // and 1, B was remembered at 0 once A had left; putting B back at 0 and then A at 0 gives A,
    // B.
    for (auto it = m_VrAnchors.rbegin(); it != m_VrAnchors.rend(); ++it) {
        if (*it)
            (*it)->Restore();
    }
    m_VrAnchors.clear();
    // The canvases follow their elements, which return while the canvases are still in world
    // space.
    for (auto it = m_Moved.rbegin(); it != m_Moved.rend(); ++it) {
        if (!it->canvas)
            continue;
        SceneObject& object = it->canvas->Owner();
        object.SetParent(it->parent.Get(), Keep::Local);
        object.SetLocal(it->local);
        it->canvas->GetWidget().SetWidth(it->width);
        it->canvas->GetWidget().SetPivot(it->pivot);
        it->canvas->SetSpace(CanvasSpace::Screen);
    }
    m_Moved.clear();
    GetScene().System<WidgetSystem>().SetRayInputEnabled(false);
}

void VRAnchorController::OnLateUpdate() {
    FollowCamera();
}

void VRAnchorController::FollowCamera() {
    if (!m_Rig)
        return;
    const SceneObject& camera = m_Rig->CameraObject();
    for (const MovedCanvas& moved : m_Moved) {
        if (moved.canvas)
            moved.canvas->Owner().SetLocal(
                {camera.PointToWorld({0, 0, moved.depth}), camera.Rotation(), Vec3(uiCanvasSize)});
    }
}

void VRAnchorController::OnProjectStateChanged(const UIProjectStateData& project) {
    // The project record is also announced for other changes; without this check each of them
    // would pull the rig back to the old pose.
    if (!m_Rig || (m_CameraTransformInfo && *m_CameraTransformInfo == project.cameraTransformInfo))
        return;
    const CameraTransformInfo& pose = project.cameraTransformInfo;
    m_Rig->MoveCameraToWorldLocation(pose.position);
    const float yaw = ToEuler(m_Rig->Owner().Rotation()).y;
    // Turns by the difference in yaw only, so pitch and roll of the pose are left out: a pose at
    // 90 with the rig at 30 turns it by 60. Turning around the camera keeps the position just set.
    m_Rig->RotateAroundCameraUsingRigUp(pose.rotation.y - yaw);
    m_CameraTransformInfo = pose;
}

} // namespace Quarn

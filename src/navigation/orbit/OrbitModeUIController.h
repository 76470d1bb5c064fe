#pragma once

#include "app/shell/utilities/DeltaCalculator.h"
#include "app/state/LastSeen.h"
#include "app/state/interfaces/NavigationInterfaces.h"
#include "app/state/records/CameraOptionData.h"
#include "app/state/records/NavigationState.h"
#include "app/state/records/ToolState.h"
#include "app/state/records/UIDebugStateData.h"
#include "core/Color.h"
#include "core/Geometry.h"
#include "engine/input/InputActionAsset.h"
#include "engine/scene/Component.h"
#include "navigation/orbit/UINavigationControllerSettings.h"

#include <functional>

namespace Quarn {

class BezierCurve;
class FreeFlyCamera;
class GizmoController;
class PinchGesture;
class ToolButton;
class UITeleportController;
struct UIProjectStateData;
struct UIStateData;

/// Turns the pointer, the fingers and the keys into moves of the camera rig in every screen mode: orbit, look around,
/// pan, zoom, the two-finger gestures, flying on the keys, focus, the fixed views, the home view and the double-tap
/// teleport. The store's navigation state says which of them are allowed.
///
/// A quick tool (the wheel, a middle or right drag) borrows its tool while input keeps coming, and then hands the
/// previous one back.
class OrbitModeUIController final : public Component, public IOrbitController {
public:
    struct Controls {
        /// Their clicks reach `OnResetButtonClicked` and `OnFocusButtonClicked` through the bar that holds them,
        /// which asks help mode first; here they are only enabled and disabled.
        Handle<ToolButton> resetButton;
        Handle<ToolButton> focusButton;
        /// The tool that a quick tool hands back is the one of the last of these clicked.
        Handle<ToolButton> orbitButton;
        Handle<ToolButton> panButton;
        Handle<ToolButton> zoomButton;
        /// Shows whether a gesture is under way, when the debug options track gestures.
        Handle<ToolButton> debugButton;
        Handle<SceneObject> gizmoCube;
        Handle<GizmoController> gizmo;
        /// The target marker, copied; without one a small disc with a curved line to the pointer is made.
        Handle<SceneObject> pointMesh;
    };

    /// Whether the pointer is meant for the model, as the catcher behind the controls tells.
    struct PointerRouting {
        /// A button or finger that went down on no control is still down.
        std::function<bool()> isPressOnScene;
        /// The pointer is over no control.
        std::function<bool()> isPointerOverScene;

        /// The catcher's own flags.
        static PointerRouting Catcher();
    };

    static constexpr float k_ToolDebounceTime = 0.2f;

    OrbitModeUIController(FreeFlyCamera& camera, UITeleportController* teleportController, Controls controls = {},
                          PointerRouting routing = PointerRouting::Catcher(),
                          UINavigationControllerSettings settings = {});

    CameraTransformInfo ResetCamera() override;

    /// Goes home, which the store does through `ResetCamera`.
    void OnResetButtonClicked() const;
    /// Centres the view on the selected object, if there is one.
    void OnFocusButtonClicked();

    /// Puts the target marker on the surface under the pointer, and tells whether there is one.
    /// @param placementMeshActive whether the marker is to show
    /// @param teleport whether to go there too
    bool OnGetTeleportTarget(bool placementMeshActive, bool teleport);
    /// Where the marker last met a surface.
    Vec3 GetWalkReticlePosition() const;

    /// Tells whether the input of an event that happened at `time` is to be handled in this frame.
    bool CheckTreatInput(double time) const;
    bool IsPinchInProgress() const { return m_ZoomGestureInProgress; }
    bool IsDragInProgress() const { return m_PanGestureInProgress; }

private:
    struct QuickToolData {
        ToolType toolType = ToolType::None;
        /// None is any.
        OrbitType orbitType = OrbitType::None;
    };

    void WireActions();
    InputAction& Action(const char* name);
    void On(const char* action, void (OrbitModeUIController::*handler)(const ActionContext&));

    void OnOrbit(const ActionContext& context);
    void OnPan(const ActionContext& context);
    void OnZoom(const ActionContext& context);
    void OnPanGesture(const ActionContext& context);
    void OnPanGestureStarted(const ActionContext& context);
    void OnZoomGesture(const ActionContext& context);
    void OnZoomGestureStarted(const ActionContext& context);
    void OnQuickZoom(const ActionContext& context);
    void OnQuickPan(const ActionContext& context);
    void OnQuickWorldOrbit(const ActionContext& context);
    void OnPanMode(const ActionContext& context);
    void OnZoomMode(const ActionContext& context);
    void OnTeleport(const ActionContext& context);
    void OnClick(const ActionContext& context);
    void OnFocus(const ActionContext&) { OnFocusButtonClicked(); }

    void Zoom(float dx, float dy);
    void Pan(float dx, float dy);
    void Orbit(float dx, float dy);
    void LeaveFollowUser() const;
    void PinchZoom(const PinchGesture& gesture);
    void SetActiveTool(ToolType tool) const;
    void RememberToolAtPress(ToolType current);
    ToolType ToolBeforeModifiers() const;
    void ForgetToolAtPress();
    void StartQuickTool(QuickToolData tool);
    Routine QuickTool(QuickToolData tool);
    Routine EndGestureSoon(bool* inProgress);
    void StopMoving();
    void MakeMarker();
    bool MeshTargetPlacement(const Vec2& pointer);

    void OnUpdate() override;
    void OnDestroy() override;
    void OnStateChanged(const UIStateData& state);
    void OnNavigationState(const NavigationState& state);
    void OnCameraOptions(const CameraOptionData& options);
    void OnProjectStateChanged(const UIProjectStateData& project);
    void ShowGestureFeedback();

    Handle<FreeFlyCamera> m_Camera;
    Handle<UITeleportController> m_TeleportController;
    Controls m_Controls;
    PointerRouting m_Routing;
    UINavigationControllerSettings m_Settings;
    InputActionAsset& m_Actions;

    // The store's records as last announced.
    ToolState m_ToolState;
    Handle<SceneObject> m_Selected;
    bool m_HelpMode = false;
    LastSeen<ToolType> m_CachedToolType;
    LastSeen<NavigationMode> m_CachedNavigationMode;
    LastSeen<NavigationState> m_CachedNavigationState;
    LastSeen<CameraOptionData> m_CachedCameraOptionData;
    LastSeen<bool> m_ToolbarsEnabled;
    DebugOptionsData m_CachedDebugOptions;
    Color m_DefaultColor = k_White;
    InfoType m_CachedInfoType = InfoType::Info;

    std::optional<ToolType> m_PreviousToolType;
    /// The tool when the first modifier key went down, for when it was one that is not handed back.
    std::optional<ToolType> m_ToolAtModifierPress;
    ToolType m_PreviousOrbitToolType = ToolType::OrbitTool;
    std::optional<OrbitType> m_PreviousOrbitType;
    bool m_ZoomPressed = false;
    bool m_PanPressed = false;
    RoutineHandle m_QuickTool;

    bool m_ZoomGestureInProgress = false;
    bool m_PanGestureInProgress = false;
    float m_GestureCameraStartPosition = 0;
    RoutineHandle m_EndPinch;
    RoutineHandle m_EndDrag;
    Subscription m_PinchFinished;
    Subscription m_DragFinished;

    Bounds m_InitialCameraBounds;
    Vec3 m_LastMovingAction{0};
    DeltaCalculator m_OrbitDelta;
    DeltaCalculator m_ZoomDelta;
    DeltaCalculator m_PanDelta;
    DeltaCalculator m_QuickZoomDelta;
    DeltaCalculator m_QuickPanDelta;
    DeltaCalculator m_WorldOrbitDelta;
    InputAction* m_MovingAction = nullptr;
    unsigned m_InputSkipper = 0;

    float m_ResetDelaySeconds = 0.4f;
    float m_TeleportAllowDistance = 100;
    /// A press on the model that a second one may make a double tap of, where and when (the input's own time) it was.
    struct Tap {
        Vec2 point;
        double time = 0;
    };
    std::optional<Tap> m_LastTap;
    /// The input time of the last press that was the second of a double tap: only that press may teleport.
    std::optional<double> m_SecondTapTime;
    RoutineHandle m_GoHome;
    Handle<SceneObject> m_Marker;
    Handle<BezierCurve> m_MarkerCurve;
    bool m_IsTeleportInit = false;

    Subscriptions m_Subscriptions;
};

} // namespace Quarn

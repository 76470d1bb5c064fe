#pragma once

#include "app/state/records/CameraOptionData.h"
#include "app/state/records/DialogTypes.h"
#include "engine/scene/Component.h"

namespace Quarn {

class ToolButton;
class Widget;
struct UIStateData;

/// The axes that turn with the camera, and the buttons beside them that ask for the top, left and right views.
class GizmoController final : public Component {
public:
    struct Controls {
        /// Opens and closes the fan of view buttons.
        Handle<ToolButton> navigationGizmoButton;
        Handle<ToolButton> topViewButton;
        Handle<ToolButton> leftViewButton;
        Handle<ToolButton> rightViewButton;
        /// Carries the axis lines; it is turned each frame to show the world's axes as the camera sees them.
        Handle<SceneObject> target;
    };

    explicit GizmoController(Controls controls = {});

    void OnNavigationButtonClicked();
    void OnTopView();
    /// Asking for a side view again turns the camera a further quarter.
    void OnLeftView();
    void OnRightView();

    void HideGizmo();
    void ShowGizmo();

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnStateChanged(const UIStateData& state);
    void RequestSideView(CameraViewType view);
    void Send(CameraOptionData options) const;

    Controls m_Controls;
    /// The store's options as last announced, so that a request never overwrites what the user set meanwhile.
    CameraOptionData m_CameraOptionData;
    DialogType m_ActiveDialog = DialogType::None;
    bool m_WalkEnabled = false;
    Subscriptions m_Subscriptions;
};

/// Where the axes are seen: the object that carries them, and the picture of them on the screen.
struct GizmoAxes {
    Handle<SceneObject> target;
    Handle<SceneObject> view;
};

/// Puts the axes on the layer "Gizmo", far below the world, with a camera of their own that draws them into a
/// picture at the end of `bar`, beside its last button. The scene's other cameras are to leave that layer out.
GizmoAxes BuildGizmoAxes(Scene& scene, Widget& bar, float side);

} // namespace Quarn

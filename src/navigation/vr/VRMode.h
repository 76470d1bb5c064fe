#pragma once

#include "engine/scene/Component.h"
#include "navigation/vr/VRControllerType.h"

#include <functional>
#include <vector>

namespace Quarn {

class Camera;
class VRAnchorController;
class XRRig;
class XRSystem;

/// The models to put into the hands for one kind of controller.
struct VRController {
    VRControllerType type = VRControllerType::Generic;
    std::function<void(SceneObject& hand)> buildLeft;
    std::function<void(SceneObject& hand)> buildRight;
};

/// Runs virtual reality while the VR scene is loaded: it starts the headset, waits for the controllers, puts models
/// matching them into the hands and moves the interface before the user's eyes. Unloading the scene ends it all.
class VRMode final : public Component {
public:
    struct Settings {
        /// The camera of the screen, hidden while the headset shows the scene.
        Handle<Camera> screenCamera;
        Handle<VRAnchorController> anchors;
        std::vector<VRController> controllers;
        /// Leaves the runtime alone: for a scene that a test or another loader already started.
        bool skipVrInit = false;
        /// What to do when the headset cannot be started: the viewer goes back to orbiting.
        std::function<void()> onStartFailed;
    };

    VRMode(XRSystem& system, XRRig& rig, Settings settings);
    ~VRMode() override;

    /// The kind of controller found, once the wait for it is over.
    std::optional<VRControllerType> ControllerType() const { return m_ControllerType; }

private:
    void OnStart() override;
    void OnDestroy() override;
    Routine Load();
    void ChooseControllerModels();
    void Unload();

    XRSystem& m_System;
    Handle<XRRig> m_Rig;
    Settings m_Settings;
    float m_ScreenModeFieldOfView = 60;
    bool m_Unloaded = false;
    std::optional<VRControllerType> m_ControllerType;
    RoutineHandle m_Load;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn

/*
 * Takes the viewer from the screen to the headset and back. OnStart hands input over to the VR
 * action map and starts Load, a routine that hides the screen camera, starts the XR session, waits
 * for the left controller to report a name, and then loads the anchors. Unload undoes this,
 * whether it is reached from a failed start or from OnDestroy.
 */
#include "navigation/vr/VRMode.h"

#include "app/state/UIStateManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/xr/XRRig.h"
#include "engine/xr/XRSystem.h"
#include "navigation/vr/VRAnchorController.h"
#include "platform/Log.h"

namespace Quarn {

VRMode::VRMode(XRSystem& system, XRRig& rig, Settings settings)
    : m_System(system), m_Rig(&rig), m_Settings(std::move(settings)) {}

VRMode::~VRMode() = default;

void VRMode::OnStart() {
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe(
        [this](const UIProjectStateData&) { GetScene().System<Input>().Actions().SetMapEnabled("VR", true); });
    // The mouse and fingers rest while the hands point; they come back after VR.
    GetScene().System<WidgetSystem>().SetScreenInputEnabled(false);
    GetScene().System<Input>().Actions().SetMapEnabled("VR", true);
    m_Load = StartRoutine(Load());
}

Routine VRMode::Load() {
    if (Camera* screen = m_Settings.screenCamera.Get()) {
        // Kept so that Unload can put back the screen's field of view, whatever changes it during
        // VR.
        m_ScreenModeFieldOfView = screen->fieldOfView;
        screen->Owner().SetActive(false);
    }
    if (!m_Settings.skipVrInit) {
        m_System.Deinitialize();
        const Camera* camera = m_Rig ? &m_Rig->GetCamera() : nullptr;
        if (!m_System.Initialize("Morvane Viewer") ||
            !m_System.StartSession(camera ? camera->nearClip : 0.01f, camera ? camera->farClip : 1000)) {
            Log::Error("VR initialization failed!");
            // Without a headset there would be neither a camera nor any input: go back to the screen.
            Unload();
            if (m_Settings.onStartFailed)
                m_Settings.onStartFailed();
            co_return;
        }
    }

    // The controllers tell their names once the runtime has bound them.
    for (int counter = 120; m_System.Device(XRNode::LeftHand).name.empty() && counter >= 0; --counter)
        co_await NextFrame{};
    // The wait ends after at most 121 frames (120 down to 0), so the name may still be empty here.
    ChooseControllerModels();
    co_await NextFrame{};
    if (m_Settings.anchors)
        m_Settings.anchors->Load();
}

void VRMode::ChooseControllerModels() {
    const std::string& name = m_System.Device(XRNode::LeftHand).name;
    Log::Info("Device name : {}", name);
    const VRControllerType type = VRControllerTypeOf(name);
    m_ControllerType = type;
    Log::Info("{}", NameOf(type));
    if (!m_Rig)
        return;
    // The first entry of the matching type wins; with no match the hands get no model.
    for (const VRController& controller : m_Settings.controllers) {
        if (controller.type != type)
            continue;
        if (controller.buildLeft)
            controller.buildLeft(m_Rig->Hand(XRNode::LeftHand));
        if (controller.buildRight)
            controller.buildRight(m_Rig->Hand(XRNode::RightHand));
        return;
    }
}

void VRMode::OnDestroy() {
    Unload();
}

void VRMode::Unload() {
    if (m_Unloaded)
        return;
    // Set before the work: after a failed start OnDestroy calls this again, and a second run would
    // overwrite what the screen mode has set since.
    m_Unloaded = true;
    if (m_Settings.anchors)
        m_Settings.anchors->Unload();
    if (!m_Settings.skipVrInit)
        m_System.Deinitialize();
    if (Camera* screen = m_Settings.screenCamera.Get()) {
        screen->fieldOfView = m_ScreenModeFieldOfView;
        screen->Owner().SetActive(true);
    }
    GetScene().System<WidgetSystem>().SetScreenInputEnabled(true);
    GetScene().System<Input>().Actions().SetMapEnabled("VR", false);
    // Without this a later project change would switch the VR map on again.
    m_Subscriptions.Clear();
}

} // namespace Quarn

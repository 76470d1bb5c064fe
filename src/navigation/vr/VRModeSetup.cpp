/*
 * Wires VR into the viewer at setup. The host object, which is not part of the VR scene, receives
 * the teleport forwarder and the fallback component, while the VR scene itself is built by a
 * function registered with the scene loader. A failed start travels from VRMode through
 * onStartFailed to the fallback, whose next update presses the orbit button.
 */
#include "navigation/vr/VRModeSetup.h"

#include "app/shell/layout/ShellLayout.h"
#include "app/state/records/NavigationState.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Widget.h"
#include "engine/xr/XRSystem.h"
#include "navigation/modes/NavigationModeUIController.h"
#include "navigation/vr/VRAnchor.h"
#include "navigation/vr/VRRuntimeQuery.h"
#include "navigation/vr/VRScene.h"
#include "navigation/vr/VRTeleportRequests.h"

namespace Quarn {
namespace {

/// Goes back to orbiting a frame after the headset failed to start, once the VR scene's own calls are over.
class VRFallback final : public Component {
public:
    explicit VRFallback(NavigationModeUIController& modes) : m_Modes(&modes) {}
    void Request() { m_Requested = true; }

private:
    void OnUpdate() override {
        // The exchange comes first, so a request is used up even if the controller is gone, and
        // one request gives one click.
        if (std::exchange(m_Requested, false) && m_Modes)
            m_Modes->OnOrbitButtonClicked();
    }

    Handle<NavigationModeUIController> m_Modes;
    bool m_Requested = false;
};

} // namespace

void MarkControllerElements(ShellLayout& shell) {
    using Alignment = VRAnchor::Alignment;
    const auto mark = [](Widget& element, Alignment alignment) {
        // An element that already has an anchor keeps it, so marking the shell twice adds nothing.
        if (!element.Owner().Find<VRAnchor>())
            element.Owner().Add<VRAnchor>(
                VRAnchor::Settings{.device = VRAnchor::Device::LeftController, .alignment = alignment});
    };
    mark(shell.GetBar(ShellBar::Left), Alignment::Left);
    mark(shell.GetBar(ShellBar::Right), Alignment::Right);
    mark(shell.GetLayer(ShellLayer::Dialogs), Alignment::Up);
    mark(shell.GetLayer(ShellLayer::SubDialogs), Alignment::Up);
}

void SetUpVRMode(SceneObject& host, StoreHooks& hooks, NavigationModeUIController& modes, Camera& screenCamera) {
    Scene& scene = host.GetScene();
    XRSystem& xr = scene.System<XRSystem>();
    modes.queryXRRuntime = [&xr] { return QueryXRRuntime(xr); };
    host.Add<VRTeleportRequests>(hooks);
    if (ShellLayout* shell = scene.FindComponent<ShellLayout>())
        MarkControllerElements(*shell);
    VRFallback& fallback = host.Add<VRFallback>(modes);
    // The function runs when the VR scene is loaded, maybe long after this call. It holds the
    // camera and the fallback by handle, but the XR system by reference, so that must outlive the
    // registration.
    scene.System<SceneLoader>().Register(ModeScenes::k_VR, [&xr, camera = Handle<Camera>(screenCamera),
                                                            back = Handle<VRFallback>(fallback)](SceneObject& root) {
        BuildVRScene(root, xr, {.screenCamera = camera, .onStartFailed = [back] {
                                    if (back)
                                        back->Request();
                                }});
    });
}

} // namespace Quarn

/*
 * Puts together the objects that walk mode needs and hands them to one WalkModeSwitcher on the
 * host. The walker, the marker and the joystick are made first because the switcher takes them
 * when it is constructed, and its constructor then turns the walker and the marker off until they
 * are needed.
 */
#include "navigation/walk/WalkModeSetup.h"

#include "app/shell/input/OrphanUIController.h"
#include "app/shell/layout/ShellLayout.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Widget.h"
#include "navigation/walk/ColliderManager.h"
#include "navigation/walk/FirstPersonController.h"
#include "navigation/walk/WalkJoystick.h"
#include "navigation/walk/WalkModeInstruction.h"
#include "navigation/walk/WalkModeSwitcher.h"

namespace Quarn {
void SetUpWalkMode(SceneObject& host, StoreHooks& hooks, FreeFlyCamera& rig, UITeleportController& teleport) {
    Scene& scene = host.GetScene();
    host.Add<WalkInstructionFactory>(hooks);
    FirstPersonController& walker = scene.Create("Walker").Add<FirstPersonController>();
    walker.Owner().Add<ColliderManager>();

    // A flat blue ring where the walk would start.
    SceneObject& marker = scene.Create("Walk Start Marker");
    SceneObject& disc = marker.CreateChild("Disc");
    // Scaling the child rather than the marker leaves the marker's own transform free for the
    // switcher, which only moves it and turns it on or off.
    disc.SetLocalScale({0.5f, 0.01f, 0.5f});
    MaterialPtr material = Material::Create("Unlit/Transparent");
    material->SetColor("_Color", {0.25f, 0.55f, 1, 0.6f});
    disc.Add<MeshVisual>(Primitives::Cylinder(), std::move(material));

    // Without a shell layout the handle stays empty, and OnPlaceJoystickAction then ignores
    // touches.
    Handle<WalkJoystick> joystick;
    if (ShellLayout* shell = scene.FindComponent<ShellLayout>())
        joystick = BuildWalkJoystick(shell->GetLayer(ShellLayer::Markers), walker);
    host.Add<WalkModeSwitcher>(
        rig, teleport, walker, marker,
        WalkModeSwitcher::Settings{.isPointerOverScene = [] { return !OrphanUIController::isPointBlockedByUI(); },
                                   .isPressOnScene = [] { return !OrphanUIController::isTouchBlockedByUI(); },
                                   .joystick = joystick});
}

} // namespace Quarn

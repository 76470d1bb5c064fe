/*
 * Assembles the object tree of the VR scene in code, down to the plain shapes for controllers and
 * markers. The rig comes first, because its hands carry the rays, tools and models; the selector
 * and the teleporter share the right hand's ray, and teleporting and flying share one locomotion
 * system. VRMode is added last, as it takes the anchors and the model builders, which it runs
 * later, once it knows the controller type.
 */
#include "navigation/vr/VRScene.h"

#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/SceneObject.h"
#include "engine/xr/LocomotionSystem.h"
#include "engine/xr/XRRay.h"
#include "engine/xr/XRRig.h"
#include "navigation/vr/FreeFlyProvider.h"
#include "navigation/vr/VRAnchorController.h"
#include "navigation/vr/VRControllerWidget.h"
#include "navigation/vr/VRMode.h"
#include "navigation/vr/VRSelector.h"
#include "navigation/vr/VRTeleporter.h"

namespace Quarn {
namespace {

MaterialPtr Flat(Color color) {
    MaterialPtr material = Material::Create("Unlit/Opaque");
    material->SetColor("_Color", color);
    return material;
}

SceneObject& Shape(SceneObject& parent, const char* name, MeshPtr mesh, const Placement& placement, Color color) {
    SceneObject& object = parent.CreateChild(name);
    object.SetLocal(placement);
    object.Add<MeshVisual>(std::move(mesh), Flat(color));
    return object;
}

/// A handle with a ring or pad on top: enough to tell the hands and the kind of controller apart.
std::function<void(SceneObject&)> ControllerModel(Color body, Color accent, bool ring) {
    // Everything is captured by value, since the function outlives this call and runs when VRMode
    // has picked the type.
    return [=](SceneObject& hand) {
        SceneObject& model = hand.CreateChild("Controller Model");
        Shape(model, "Handle", Primitives::Cylinder(),
              {{0, -0.03f, 0.04f}, FromEuler({60, 0, 0}), {0.035f, 0.12f, 0.035f}}, body);
        // The ring is a cylinder flattened to 0.01 and turned by 90 degrees about x, so its flat
        // side faces along the hand's z axis.
        if (ring)
            Shape(model, "Ring", Primitives::Cylinder(), {{0, 0, 0}, FromEuler({90, 0, 0}), {0.09f, 0.01f, 0.09f}},
                  accent);
        else
            Shape(model, "Pad", Primitives::Sphere(), {{0, 0.01f, 0.01f}, {1, 0, 0, 0}, Vec3(0.04f)}, accent);
    };
}

std::vector<VRController> ControllerModels() {
    const Color dark{0.12f, 0.12f, 0.14f, 1};
    const Color gray{0.45f, 0.46f, 0.5f, 1};
    const Color blue{0.2f, 0.5f, 1, 1};
    std::vector<VRController> models;
    // Color and top together differ for each of the five types: Generic and OculusTouch share
    // gray, but one has the pad and the other the ring. Both hands get the same model.
    for (const auto& [type, accent, ring] :
         {std::tuple{VRControllerType::Generic, gray, false}, std::tuple{VRControllerType::OculusTouch, gray, true},
          std::tuple{VRControllerType::ViveWand, blue, false}, std::tuple{VRControllerType::ViveIndex, blue, true},
          std::tuple{VRControllerType::ViveCosmos, Color{0.1f, 0.3f, 0.8f, 1}, true}})
        models.push_back({type, ControllerModel(dark, accent, ring), ControllerModel(dark, accent, ring)});
    return models;
}

SceneObject& Marker(SceneObject& parent, const char* name, Color color) {
    SceneObject& marker = parent.CreateChild(name);
    // The lift of 0.005 sits in the child, so callers can put the marker itself exactly on a hit
    // point.
    Shape(marker, "Disc", Primitives::Cylinder(), {{0, 0.005f, 0}, {1, 0, 0, 0}, {0.25f, 0.01f, 0.25f}}, color);
    return marker;
}

} // namespace

void BuildVRScene(SceneObject& root, XRSystem& system, VRSceneOptions options) {
    SceneObject& rigObject = root.CreateChild("XR Rig");
    XRRig& rig = rigObject.Add<XRRig>(system);
    LocomotionSystem& locomotion = rigObject.Add<LocomotionSystem>(rig);
    rigObject.Add<TeleportationProvider>(locomotion);

    SceneObject& left = rig.Hand(XRNode::LeftHand);
    SceneObject& right = rig.Hand(XRNode::RightHand);
    left.Add<XRRay>(0);
    left.Add<VRControllerWidget>(VRControllerWidget::Settings{});
    XRRay& ray = right.Add<XRRay>(1);
    SceneObject& target = Marker(root, "Selection Target", {0.2f, 0.5f, 1, 1});
    SceneObject& landing = Marker(root, "Teleportation Target", {1, 1, 1, 1});
    // Both tools listen to "VR/Select", yet one press does not lead to both: VRSelector dispatches
    // a selection while the select tool is active, VRTeleporter a teleport while it is not.
    right.Add<VRSelector>(right, ray, target);
    right.Add<VRTeleporter>(ray, rig, landing);
    right.Add<FreeFlyProvider>(locomotion, right);

    VRAnchorController& anchors = root.Add<VRAnchorController>(rig);
    root.Add<VRMode>(system, rig,
                     VRMode::Settings{.screenCamera = options.screenCamera,
                                      .anchors = &anchors,
                                      .controllers = ControllerModels(),
                                      .skipVrInit = options.skipVrInit,
                                      .onStartFailed = std::move(options.onStartFailed)});
}

} // namespace Quarn

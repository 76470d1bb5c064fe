/*
 * Builds a running AR viewer for the tests, then gives them the gestures of a user in the
 * simulated room. The constructor moves the model roots under placementRoot, launches, signs in,
 * opens the project and waits for the model and the toolbars. BeforeStart adds the AR objects and
 * fills the pointers that start as null. Clicks travel from the widget driver through the catcher
 * widget to SelectAt, which puts the selection into the store. The helpers that aim, click or
 * press also run a few frames, so a test can read the state straight after them.
 */
#pragma once

#include "app/shell/input/OrphanUIController.h"
#include "app/state/tests/StoreFixture.h"
#include "engine/ar/ARSessionCamera.h"
#include "engine/ar/SimulatedRoom.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "navigation/ar/ARCardSelectionUIController.h"
#include "navigation/ar/ARModeUIController.h"
#include "navigation/ar/ARSessionControl.h"
#include "navigation/ar/PlaneIndicatorController.h"
#include "navigation/ar/Raycaster.h"
#include "navigation/ar/TableTopInstructionUI.h"
#include "navigation/ar/WallBasedInstructionUI.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "navigation/gestures/GestureBindings.h"
#include "navigation/orbit/OrbitModeUIController.h"
#include "navigation/teleport/UITeleportController.h"
#include "navigation/tests/RoomModel.h"
#include "streaming/picking/SpatialSelector.h"
#include "support/engine/WidgetDriver.h"

namespace Quarn {

/// The room model opened through the real store, and a simulated room around the device, on a full HD screen at
/// 96 dpi, 0.02 s a frame, with the AR scene as the viewer builds it: the controller with the three flows, the
/// placement ray and the indicators.
class ARFixture : public StoreFixture {
protected:
    static constexpr float k_Tolerance = 0.002f;

    explicit ARFixture(std::vector<RoomSurface> surfaces = SimulatedRoom::DefaultRoom())
        : session(scene.Create("AR Session").Add<SimulatedRoom>(SimulatedRoom::Settings{.surfaces = surfaces})) {
        TestProject& room = services.AddProject({.id = "Room", .members = {"ada"}});
        PutRoom([&](const auto& item, const SyncBoundingBox& box) { room.Put("S", item, box); });
        room.Publish();
        scene.System<RenderSettings>().screenSize = {1920, 1080};
        RegisterGestureBindings(scene);
        Widget& catcher = canvas.AddChild("Catcher");
        catcher.Fill();
        catcher.Owner().Add<OrphanUIController>();
        m_Clicks =
            OrphanUIController::onPointerClick.Subscribe([this](const PointerEvent& e) { SelectAt(e.position); });

        // Both roots hang under placementRoot, so one change of its position, turn or scale
        // carries the model and its boxes together: at scale 0.01 a point 12 along the model's x
        // axis lies 0.12 from the root.
        rig.modelRoot.SetParent(&placementRoot);
        rig.boundingBoxRoot.SetParent(&placementRoot);
        Launch();
        SignIn();
        Open("Room");
        EXPECT_TRUE(WaitForProject("Room"));
        // EXPECT and not ASSERT, because gtest's fatal checks return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(StepUntil([this] { return rig.Built().size() == 3 && store->stateData().toolbarsEnabled; }));
        user.Step(5);
    }

    void AdjustServices(StoreServices& services) override { services.placementRoot = placementRoot; }
    void BeforeStart() override {
        hooks += store->Hooks().orbit.Attach(orbit);
        session.Owner().Add<ARSessionControl>(session, session.Owner(), store->Hooks());
        SceneObject& ar = scene.Create("AR");
        SceneObject& corner = ar.CreateChild("Anchor Point");
        indicators = &ar.Add<PlaneIndicatorController>(
            rig.camera, PlaneIndicatorController::Parts{.modelPlanesRoot = ar.CreateChild("Model Planes"),
                                                        .arPlanesRoot = ar.CreateChild("AR Planes"),
                                                        .anchorPointIndicator =
                                                            corner.Add<AnchorPoint>(corner.CreateChild("Beam"))});
        // The reference went into Parts above, so the component is looked up again for the tests
        // to read.
        anchor = corner.Find<AnchorPoint>();
        controller = &ar.Add<ARModeUIController>(
            session, rig.camera, raycaster,
            ARModeUIController::Settings{.instructionUIList = {tableTop, viewBased, wallBased}});
        cards = &scene.Create("AR Cards").Add<ARCardSelectionUIController>();
    }

    /// What the select tool does with a click on the model: the store's picker names what lies under it.
    void SelectAt(Vec2 point) {
        // Clicks count only while the select tool is active and the project has a picker;
        // otherwise the selection in the store stays as it was.
        const UIProjectStateData& project = store->projectStateData();
        if (store->stateData().toolState.activeTool != ToolType::SelectTool || !project.objectPicker)
            return;
        std::vector<PickResult> results;
        project.objectPicker->Pick(rig.camera.ScreenRay(point), results);
        ObjectSelectionInfo selection;
        std::vector<Handle<SceneObject>> objects;
        for (const PickResult& result : results)
            objects.push_back(result.object);
        // Objects keep the picker's order. A click that hits nothing still dispatches, with an
        // empty list.
        selection.selectedObjects = SharedList<Handle<SceneObject>>(std::move(objects));
        Dispatcher::Dispatch(ActionTypes::SelectObjects, selection);
    }
    /// A click where the world point is seen.
    void ClickOn(const Vec3& world) {
        // The point has to be in view, since the click lands at its screen position, whatever is
        // drawn there.
        const Vec3 onScreen = rig.camera.WorldToScreen(world);
        user.Click({onScreen.x, onScreen.y});
        user.Step(2);
    }
    // Moves the simulated device and not the camera itself. The eye must differ from the point, as
    // the line between them gives the direction.
    void LookAt(const Vec3& point, const Vec3& eye = {0, 1.5f, -1}) {
        session.SetDevicePose({eye, LookRotation(Normalized(point - eye))});
        user.Step(3);
    }
    // A validator, when the store holds one, decides alone; okEnabled counts only without it.
    bool OkUsable() const {
        const auto& validator = store->arStateData().arToolStateData.okButtonValidator;
        return validator ? validator->ButtonValidate() : store->arStateData().arToolStateData.okEnabled;
    }
    /// OK as the bar's button gives it.
    void PressOk() {
        // Does not ask OkUsable first, so a test can also press OK on a choice that the flow
        // should refuse. Without a current flow only the frames pass.
        if (const auto flow = store->arStateData().currentInstructionUI)
            flow->Next();
        user.Step(3);
    }
    void PressBack() {
        if (const auto flow = store->arStateData().currentInstructionUI)
            flow->Back();
        user.Step(3);
    }
    // Signed degrees, so a turn to the left reads as -100 and not as 260.
    float Yaw() const { return AngleDifference(0, ToEuler(placementRoot.Rotation()).y); }
    // The enum's number is the scale's denominator: 100 gives "1 : 100".
    std::string ScaleText() const { return "1 : " + std::to_string(static_cast<int>(store->stateData().modelScale)); }

    // Members are initialised in the order they stand here, and later ones use earlier ones:
    // sessionCamera needs session, while teleport and orbit need camera.
    SceneObject& placementRoot = scene.Create("Placement Root");
    SimulatedRoom& session;
    ARSessionCamera& sessionCamera = rig.camera.Owner().Add<ARSessionCamera>(session);
    Raycaster& raycaster =
        scene.Create("Raycaster").Add<Raycaster>(rig.camera, scene.Create("Cursor"), Raycaster::Settings{});
    std::shared_ptr<TableTopInstructionUI> tableTop = std::make_shared<TableTopInstructionUI>();
    std::shared_ptr<ViewBasedInstructionUI> viewBased =
        std::make_shared<ViewBasedInstructionUI>(Handle<SceneObject>(rig.camera.Owner()));
    std::shared_ptr<WallBasedInstructionUI> wallBased = std::make_shared<WallBasedInstructionUI>();
    FreeFlyCamera& camera = rig.camera.Owner().Add<FreeFlyCamera>(rig.modelRoot);
    UITeleportController& teleport = rig.camera.Owner().Add<UITeleportController>(camera);
    OrbitModeUIController& orbit = rig.camera.Owner().Add<OrbitModeUIController>(camera, &teleport);
    ARModeUIController* controller = nullptr;
    ARCardSelectionUIController* cards = nullptr;
    PlaneIndicatorController* indicators = nullptr;
    AnchorPoint* anchor = nullptr;
    // One frame: the platform is updated before the scene steps, so the scene works with that
    // frame's platform state.
    WidgetDriver user{scene, [this] {
                          platform.Update();
                          scene.Step(0.02f);
                      }};

private:
    // Declared last and so destroyed first, before the members that the click handler reaches
    // through this.
    Subscription m_Clicks;
};

} // namespace Quarn

/*
 * Builds the AR side of the viewer once, in two layers with different lifetimes. The session,
 * chooser, bars, dial, screen guides and flows are made at once and stay, while the cursor, corner
 * marker, ray and controllers are made by a callback registered with the scene loader under the AR
 * scene's name. Persistent parts reach the callback through its captures, mostly as handles.
 * Construction order matters: the dial must exist before the bars that open it, and the camera
 * must have its session component before an AR controller looks for it.
 */
#include "navigation/ar/ARModeSetup.h"

#include "app/shell/buttons/ShellElements.h"
#include "app/shell/buttons/ToolButton.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/state/records/NavigationState.h"
#include "engine/ar/ARSessionCamera.h"
#include "engine/ar/SimulatedRoom.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/controls/Button.h"
#include "navigation/ar/ARCardSelectionUIController.h"
#include "navigation/ar/ARInstructionSideBarController.h"
#include "navigation/ar/ARModeUIController.h"
#include "navigation/ar/ARModelAlignSideBarController.h"
#include "navigation/ar/ARScaleRadialUIController.h"
#include "navigation/ar/ARSessionControl.h"
#include "navigation/ar/ARSideBarController.h"
#include "navigation/ar/PlaneIndicatorController.h"
#include "navigation/ar/Raycaster.h"
#include "navigation/ar/TableTopInstructionUI.h"
#include "navigation/ar/WallBasedInstructionUI.h"
#include "touch_ui/TouchElements.h"
#include "touch_ui/dial/DialControl.h"

namespace Quarn {
namespace {

using namespace Ui;

// Radius for the marked entries of the dial; the size of the dial and of its slot follow from it
// below.
constexpr float k_DialRadius = 84;

Handle<ToolButton> ToolIn(Widget& panel, const char* name) {
    // The name must match a button built in this very panel, because the result of Find is used
    // unchecked. Searching per panel lets several bars each have their own "Back" or "Select".
    return Handle<ToolButton>(panel.Find(name)->Owner().Get<ToolButton>());
}

/// Holds the connections of the AR cards for as long as the program runs.
class ARShellWiring final : public Component {
public:
    // Keeping them in a component ties the click handlers to the host object; as locals of the
    // setup function they would end when it returns.
    Subscriptions subscriptions;
};

/// A card of the chooser: what the flow does, in a few words, and a button to start it.
Element Card(const char* name, const char* icon, const char* title, const char* text) {
    const Theme& theme = GetTheme();
    // The plain name goes to the button and the card itself gets a suffix. Looking up "Table Top"
    // therefore yields the button, while "Table Top Card" is the surrounding column.
    return Column({Icon(icon).Tint(theme.accent), Heading(title), Paragraph(text).Tint(theme.textMuted).Grow(),
                   TextButton(name, "Start", ButtonKind::Primary)})
        .Named(std::string(name) + " Card")
        .Gap(theme.grid)
        .Padding(2 * theme.grid)
        .Background(theme.control)
        .Radius(theme.panelRadius)
        .Width(216);
}

/// A marker that names a picked wall on the screen.
Element WallMarker(const char* name, const char* letter) {
    const Theme& theme = GetTheme();
    // A corner radius of two grid units on a square of four makes the marker a full circle. It
    // starts hidden and lets pointers through to the view beneath.
    return Area(name, {Heading(letter).Tint(theme.textStrong).At(Anchor::Center)})
        .Size(4 * theme.grid)
        .Background(theme.accent)
        .Radius(2 * theme.grid)
        .PassThrough()
        .Hidden();
}

} // namespace

void SetUpARMode(SceneObject& host, StoreHooks& hooks, ShellLayout& shell, Camera& camera) {
    using namespace Ui;
    Scene& scene = host.GetScene();
    const Theme& theme = GetTheme();
    SceneObject& sessionObject = scene.Create("AR Session");
    SimulatedRoom& room = sessionObject.Add<SimulatedRoom>();
    // The AR controller searches the camera's object for this component in its constructor, so it
    // has to be in place before the AR scene is first built.
    camera.Owner().Add<ARSessionCamera>(room);
    // The control is handed the very object it sits on, along with the room and the store hooks.
    sessionObject.Add<ARSessionControl>(room, sessionObject, hooks);

    // The names given to the cards and to the close button are looked up again further down to
    // attach the clicks, so a renamed one must be changed in both places.
    Widget& cards = shell.AddDialog(
        DialogType::ARCardSelection, DialogPlace::Center,
        Panel("AR Cards",
              {PanelHeader("Place the model in your room", {IconButton("AR Cards Close", "close")}),
               Row({Card("Table Top", "table_restaurant", "On a table",
                         "A small model on any level surface, turned and scaled with your fingers."),
                    Card("View Based", "photo_camera", "From a view",
                         "Frame a view of the model, then stand where it should be seen from, at full size."),
                    Card("Wall Based", "crop_free", "Into a corner",
                         "Match a corner of the model to a corner of the room, at full size.")})
                   .Gap(2 * theme.grid)}));

    // The three bars and the dial share the right bar's place, in front of it.
    Widget& arBar = shell.AddToolbar(
        ToolbarType::ARSidebar, Toolbar("AR Bar", StackDirection::Column,
                                        {BarButton("Back", "arrow_back"), BarButton("Scale", "photo_size_select_small"),
                                         BarButton("Select", "ads_click"), BarButton("Target", "my_location"),
                                         BarButton("Measure", "straighten")}));
    // Button names repeat those of the other bars on purpose; each controller resolves them inside
    // its own bar.
    Widget& alignBar = shell.AddToolbar(
        ToolbarType::ARModelAlignSidebar,
        Toolbar("AR Model Align Bar", StackDirection::Column,
                {BarButton("Select", "ads_click"), BarButton("Orbit", "3d_rotation"), BarButton("Look Around", "360"),
                 BarButton("OK", "check"), BarButton("Back", "arrow_back")}));
    Widget& instructions =
        shell.AddToolbar(ToolbarType::ARInstructionSidebar,
                         Toolbar("AR Instruction Bar", StackDirection::Column,
                                 {BarButton("Back", "arrow_back"), BarButton("OK", "check"),
                                  BarButton("Cancel", "close"), BarButton("Scale", "photo_size_select_small")}));
    // These handles are empty until the tree below is built, when each Bind fills in its own. They
    // may be dereferenced only after AddToolbar has returned.
    Handle<DialControl> dial;
    Handle<Button> dialClose, dialReset;
    Handle<Label> scaleText;
    // With a radius of 84 this gives 2 * 84 + 96 = 264, which leaves 48 beyond the ring of marks
    // on each side.
    const float diameter = 2 * k_DialRadius + 96;
    // The dial is anchored right and pushed out by half its diameter, so about half of it shows.
    // At a diameter of 264 the slot is 148 wide and 264 high, and the dial is shifted by 132.
    // Eight of the twelve whole values from 0 to 11 are marked, and letting go snaps the dial.
    Widget& scaleDial = shell.AddToolbar(
        ToolbarType::ARScaleDial,
        Column({Area("Scale Dial Slot", {Dial("Scale Dial", DialSettings{.markedEntryType = MarkedEntryType::Manual,
                                                                         .displayNumberType = NumberType::Int,
                                                                         .orientation = Orientation::Left,
                                                                         .minimumValue = 0,
                                                                         .maximumValue = 11,
                                                                         .markedEntries = {0, 2, 4, 5, 6, 8, 10, 11},
                                                                         .markedEntryRadius = k_DialRadius,
                                                                         .snapOnPointerUp = true})
                                             .At(Anchor::Right, {diameter / 2, 0})
                                             .Bind(dial)})
                    .Size(diameter / 2 + 16, diameter),
                Toolbar("Scale Dial Buttons", StackDirection::Row,
                        {Caption("1 : 100").Named("Scale Text").Bind(scaleText),
                         IconButton("Scale Reset", "restart_alt").Bind(dialReset),
                         IconButton("Scale Close", "close").Bind(dialClose)})})
            .Named("AR Scale Dial")
            .Gap(theme.grid));
    // The constructor takes references, so the four bound handles must be filled by now.
    scaleDial.Owner().Add<ARScaleRadialUIController>(*dial, *dialClose, *dialReset, *scaleText);
    // This bar and the instruction bar receive the same dial panel, so there is one dial to keep
    // in step with the scale, whichever bar opens it.
    arBar.Owner().Add<ARSideBarController>(ARSideBarController::Buttons{.back = ToolIn(arBar, "Back"),
                                                                        .scale = ToolIn(arBar, "Scale"),
                                                                        .select = ToolIn(arBar, "Select"),
                                                                        .target = ToolIn(arBar, "Target"),
                                                                        .measureTool = ToolIn(arBar, "Measure"),
                                                                        .scaleRadial = scaleDial});
    alignBar.Owner().Add<ARModelAlignSideBarController>(
        ARModelAlignSideBarController::Buttons{.select = ToolIn(alignBar, "Select"),
                                               .orbit = ToolIn(alignBar, "Orbit"),
                                               .lookAround = ToolIn(alignBar, "Look Around"),
                                               .ok = ToolIn(alignBar, "OK"),
                                               .back = ToolIn(alignBar, "Back")});
    // Each designated field must be paired with the button of the same purpose, as the controller
    // subscribes to them without checking for an empty handle.
    instructions.Owner().Add<ARInstructionSideBarController>(
        ARInstructionSideBarController::Buttons{.back = ToolIn(instructions, "Back"),
                                                .ok = ToolIn(instructions, "OK"),
                                                .cancel = ToolIn(instructions, "Cancel"),
                                                .scale = ToolIn(instructions, "Scale"),
                                                .scaleRadial = scaleDial});

    // What guides the user on the view itself; it steps aside while a dialog is open, and stops no pointer.
    Widget& guides = Area("AR Instructions").Fill().Build(shell.GetLayer(ShellLayer::Markers));
    // As children of the guides, the markers vanish with them when the AR controller deactivates
    // the guides for an open dialog, whatever their own visibility is.
    Widget& markerA = WallMarker("Wall A Marker", "A").Build(guides);
    Widget& markerB = WallMarker("Wall B Marker", "B").Build(guides);

    // The flows live as long as the program; the controller and the ray come and go with the AR scene.
    const std::vector<std::shared_ptr<IInstructionUI>> flows = {
        std::make_shared<TableTopInstructionUI>(),
        std::make_shared<ViewBasedInstructionUI>(Handle<SceneObject>(camera.Owner())),
        std::make_shared<WallBasedInstructionUI>()};
    // The chooser sits on the host and not in the AR scene, since it has to answer clicks while
    // that scene is not loaded.
    ARCardSelectionUIController& chooser = host.Add<ARCardSelectionUIController>();
    Subscriptions& wiring = host.Add<ARShellWiring>().subscriptions;
    const auto pick = [&](const char* name, ARMode mode) {
        // The outer lambda borrows locals and is used only within this function. The inner one
        // outlives it, so it copies the mode and holds a handle to the chooser in place of a
        // reference.
        wiring += cards.Find(name)->Owner().Get<Button>().clicked.Subscribe(
            [chooser = Handle<ARCardSelectionUIController>(chooser), mode] {
                // The subscription may outlast the chooser; a click after that does nothing.
                if (chooser)
                    chooser->OnCardClicked(mode);
            });
    };
    pick("Table Top", ARMode::TableTop);
    pick("View Based", ARMode::ViewBased);
    pick("Wall Based", ARMode::WallBased);
    // The close button takes the same route as a click on the background: the dialog is dismissed
    // and no mode is chosen.
    wiring += cards.Find("AR Cards Close")
                  ->Owner()
                  .Get<Button>()
                  .clicked.Subscribe([chooser = Handle<ARCardSelectionUIController>(chooser)] {
                      if (chooser)
                          chooser->OnBackgroundClicked();
                  });

    // The callback runs on a load of the AR scene, long after this function has returned. Camera,
    // guides and markers are held by handle, and the flows are shared, so a reload meets the same
    // flow objects with whatever state they kept. The room is captured by reference, which
    // requires the session object to outlive this registration.
    scene.System<SceneLoader>().Register(ModeScenes::k_AR, [&room, cam = Handle<Camera>(camera), flows,
                                                            guides = Handle<SceneObject>(guides.Owner()),
                                                            markerA = Handle<Widget>(markerA),
                                                            markerB = Handle<Widget>(markerB)](SceneObject& root) {
        // Without a camera neither the ray nor the controllers can be built, so the root stays
        // empty.
        if (!cam)
            return;
        SceneObject& cursor = root.CreateChild("Placement Cursor");
        SceneObject& ring = cursor.CreateChild("Ring");
        // The flattening is applied to a child, which leaves the cursor's own transform free for
        // the ray to place without carrying this scale.
        ring.SetLocalScale({0.3f, 0.004f, 0.3f});
        MaterialPtr material = Material::Create("Unlit/Transparent");
        material->SetColor("_Color", {1, 1, 1, 0.8f});
        ring.Add<MeshVisual>(Primitives::Cylinder(), std::move(material));
        // Added ahead of the mode controller, which takes a reference to it.
        Raycaster& raycaster = root.Add<Raycaster>(*cam, cursor, Raycaster::Settings{});

        // The corner: a thin beam that stands on it.
        SceneObject& corner = root.CreateChild("Anchor Point");
        SceneObject& beam = corner.CreateChild("Beam");
        beam.SetLocalScale({0.03f, 1, 0.03f});
        SceneObject& shaft = beam.CreateChild("Shaft");
        // The offset is in the beam's space, so it grows with the beam's scale: at a vertical
        // scale of 1 the shaft sits 0.5 below the beam's origin, at 2 it sits 1 below. Beam and
        // shaft are separate so that scaling the beam moves and stretches the shaft together.
        shaft.SetLocalPosition({0, -0.5f, 0});
        MaterialPtr glow = Material::Create("Unlit/Opaque");
        glow->SetColor("_Color", {1, 0.9f, 0.3f, 1});
        // The pointer is copied here and not moved, because the foot uses the same material; a
        // colour change reaches both.
        shaft.Add<MeshVisual>(Primitives::Cylinder(), glow);
        SceneObject& foot = corner.CreateChild("Foot");
        foot.SetLocalScale(Vec3(0.12f));
        foot.Add<MeshVisual>(Primitives::Sphere(), glow);
        // Switched off until a corner is to be shown, so nothing stands at the scene's origin at
        // first.
        corner.SetActive(false);
        // Planes of the model and of the room get separate roots, so either set can be handled
        // without the other. The two screen markers come from the persistent guides, not from this
        // scene.
        root.Add<PlaneIndicatorController>(
            *cam, PlaneIndicatorController::Parts{.modelPlanesRoot = root.CreateChild("Model Planes"),
                                                  .arPlanesRoot = root.CreateChild("AR Planes"),
                                                  .planeAIndicator = markerA,
                                                  .planeBIndicator = markerB,
                                                  .anchorPointIndicator = corner.Add<AnchorPoint>(beam, &foot)});
        // Comes last because its constructor initializes the flows immediately, and by then the
        // other objects of the scene exist.
        root.Add<ARModeUIController>(room, *cam, raycaster,
                                     ARModeUIController::Settings{.instructionUIList = flows, .instructionUI = guides});
    });
}

} // namespace Quarn

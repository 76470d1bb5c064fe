/*
 * Puts the whole application together: the constructor creates the scene objects, services, state
 * store, user interface and navigation, and connects them. The order matters, because later steps
 * take references to what earlier ones made. Streaming comes first, then the services that use it,
 * then the store that receives them all, and then the controllers that attach to the store's
 * hooks. Attachments and subscriptions are gathered in `m_Hooks`, which the destructor clears
 * before it empties the scene. `BuildStreaming` and `BuildCollaboration` each set up one
 * self-contained part of this.
 */
#include "viewer/Viewer.h"

#include "annotations/AnnotationsManagerFactory.h"
#include "annotations/markers/Annotations3DUIController.h"
#include "annotations/ui/AnnotationPanelUIController.h"
#include "annotations/ui/AnnotationUIController.h"

#include "app/shell/bars/AppBar.h"
#include "app/shell/bars/SideBars.h"
#include "app/shell/buttons/ShellElements.h"
#include "app/shell/buttons/ToolButton.h"
#include "app/shell/debug/StatsInfoUIController.h"
#include "app/shell/help/HelpDialogController.h"
#include "app/shell/layout/DisplayController.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/shell/layout/ThemeController.h"
#include "app/shell/messages/ProgressIndicatorUIController.h"
#include "app/shell/messages/ViewerMessageManager.h"
#include "app/shell/quality/FrameCalculator.h"
#include "app/shell/quality/QualitySettingsManager.h"
#include "app/shell/screens/EnvironmentLine.h"
#include "app/shell/screens/LandingScreenUIController.h"
#include "app/shell/screens/LoginScreenUIController.h"
#include "app/shell/usage/Pellux.h"
#include "app/shell/utilities/ThumbnailController.h"
#include "app/state/UIStateManager.h"
#include "collaboration/matchmaker/MatchmakerManager.h"
#include "collaboration/netcode/NetcodeManager.h"
#include "collaboration/screens/LinkSharingDialogLayout.h"
#include "collaboration/store/CollaborationController.h"
#include "collaboration/ui/CollaborationDialogsLayout.h"
#include "collaboration/voice/VoiceManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/widgets/Canvas.h"
#include "navigation/ar/ARModeSetup.h"
#include "navigation/camera/FollowObjectCamera.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "navigation/camera/GizmoController.h"
#include "navigation/gestures/GestureBindings.h"
#include "navigation/modes/NavigationModeUIController.h"
#include "navigation/options/ViewOptionsLayout.h"
#include "navigation/orbit/OrbitModeUIController.h"
#include "navigation/orbit/OrbitScene.h"
#include "navigation/orbit/OrbitSelectUIController.h"
#include "navigation/teleport/UITeleportController.h"
#include "navigation/vr/VRModeSetup.h"
#include "navigation/walk/WalkModeSetup.h"
#include "review_tools/ReviewToolsLayout.h"
#include "services/projectserver/ProjectServer.h"
#include "services/projectserver/links/LinkSharingManager.h"
#include "services/projectserver/login/LoginManager.h"
#include "services/provider/MorvanePipelineFactory.h"
#include "streaming/nodes/ViewerPipelineAsset.h"
#include "streaming/nodes/converters/InstanceConverterNode.h"
#include "streaming/picking/PickResult.h"
#include "streaming/picking/SpatialSelector.h"
#include "streaming/pipeline/MorvanePipeline.h"
#include "streaming/pipeline/ViewerMorvanePipeline.h"
#include "streaming/runtime/RuntimeMorvaneBootstrapper.h"
#include "syncmodel/remote/CloudConfiguration.h"
#include "syncmodel/remote/LocaleUtils.h"
#include "touch_ui/popups/PopUpManager.h"

#include <fmt/format.h>

namespace Quarn {
namespace {

/// The fan of fixed views that comes out of the gizmo button, and the axes beside it.
GizmoController::Controls BuildGizmoViews(ShellLayout& shell, const GizmoAxes& axes) {
    using namespace Ui;
    Widget& fan = shell.AddDialog(
        DialogType::GizmoMode, DialogPlace::Free,
        Toolbar("Gizmo Views", StackDirection::Row,
                {BarButton("Top", "vertical_align_top"), BarButton("Left", "west"), BarButton("Right", "east")})
            .At(Anchor::Top, {0, -ShellMetrics::k_Clearance}));
    // Finds a button by the name it was given in the toolbar above, so the two texts have to stay
    // the same.
    const auto button = [&](const char* name) { return Handle<ToolButton>(fan.Find(name)->Owner().Get<ToolButton>()); };
    return {.navigationGizmoButton = shell.GetToolButton(ButtonSlot::Gizmo),
            .topViewButton = button("Top"),
            .leftViewButton = button("Left"),
            .rightViewButton = button("Right"),
            .target = axes.target};
}

/// The navigation-mode button at the head of the top bar, and the fan of modes that comes out of it.
NavigationModeUIController::Controls BuildNavigationModes(ShellLayout& shell) {
    using namespace Ui;
    Widget& button = shell.AddButton(ButtonSlot::NavigationMode, BarButton("Navigation Mode", "3d_rotation"));
    Widget& fan =
        shell.AddDialog(DialogType::NavigationMode, DialogPlace::Free,
                        Toolbar("Navigation Modes", StackDirection::Row,
                                {BarButton("Orbit Mode", "3d_rotation"), BarButton("Walk Mode", "directions_walk"),
                                 BarButton("AR Mode", "view_in_ar"), BarButton("VR Mode", "vrpano")})
                            .At(Anchor::Top, {0, -ShellMetrics::k_Clearance}));
    // As with the gizmo views, these names must match those of the buttons in the fan.
    const auto tool = [&](const char* name) { return Handle<ToolButton>(fan.Find(name)->Owner().Get<ToolButton>()); };
    // Both layout parents are the same fan, so the radial and the linear layout act on one object.
    return {.navigationButton = button.Owner().Get<ToolButton>(),
            .orbitButton = tool("Orbit Mode"),
            .walkButton = tool("Walk Mode"),
            .arButton = tool("AR Mode"),
            .vrButton = tool("VR Mode"),
            .radialLayoutParent = fan.Owner(),
            .linearLayoutParent = fan.Owner()};
}

} // namespace

// The stage is built from the engine's scene, so `m_Engine` must stay declared before `m_Stage`:
// members are initialised in the order of their declaration, whatever the order written here.
Viewer::Viewer(const Platform& platform, const ViewerOptions& options)
    : m_Engine(platform, options.window), m_Stage(Stage::Build(m_Engine.GetScene())) {
    Scene& scene = GetScene();
    m_Shell = ShellLayout::Build(scene);
    // Must run before the services below. It creates the project server and the pipeline factory
    // that they take by reference, and the pipeline and bootstrapper components that are looked up
    // in the scene.
    BuildStreaming(platform, options);

    SceneObject& services = scene.Create("Services");
    LoginManager& login = services.Add<LoginManager>(*m_ProjectServer, options.time);
    LinkSharingManager& links = services.Add<LinkSharingManager>(*m_ProjectServer);
    PopUpManager& popUps = m_Shell->popUps();
    MorvanePipeline& host = *scene.FindComponent<MorvanePipeline>();
    // Shared by the pipeline and the start-up warning at the end. It holds the manager by a
    // handle, so a message that arrives after the manager is gone is dropped.
    const ViewerMorvanePipeline::ShowPopUp showPopUp =
        [popUps = Handle<PopUpManager>(popUps)](const std::string& title, const std::string& text) {
            if (!popUps)
                return;
            // Begins with the manager's own data and replaces the title and the text, so the other
            // settings stay as the manager supplies them.
            ModalPopupData data = popUps->GetModalPopUpData();
            data.title = title;
            data.text = text;
            popUps->DisplayModalPopUp(std::move(data));
        };
    ViewerMorvanePipeline& pipeline =
        services.Add<ViewerMorvanePipeline>(&host, *m_ProjectServer, *m_PipelineFactory, showPopUp);

    // Collects what the store needs. It is moved into the store below, so a new service has to be
    // set before that point and nothing may be read from here after it.
    StoreServices storeServices{.platform = platform, .time = options.time};
    storeServices.projectServer = *m_ProjectServer;
    storeServices.pipelineFactory = *m_PipelineFactory;
    storeServices.loginManager = login;
    storeServices.linkSharingManager = links;
    storeServices.pipeline = pipeline;
    storeServices.bootstrapper = *scene.FindComponent<RuntimeMorvaneBootstrapper>();
    storeServices.popUpManager = popUps;
    storeServices.placementRoot = m_Stage.placementRoot;
    storeServices.modelRoot = m_Stage.modelRoot;
    storeServices.boundingBoxRoot = m_Stage.boundingBoxRoot;
    // Almost everything from here on takes the store or one of its hooks, which is why it is
    // created before the user interface.
    m_Store = scene.Create("State").Add<UIStateManager>(std::move(storeServices));
    UIStateManager& store = *m_Store;

    // The camera rig comes first: the pictures of projects are taken from its view of the whole model.
    Camera& camera = *m_Stage.camera;
    FreeFlyCamera& rig = camera.Owner().Add<FreeFlyCamera>(*m_Stage.placementRoot);
    camera.Owner().Add<FollowObjectCamera>();
    // The function works out where the camera must stand to show the given bounds. It reads the
    // field of view when it is called, so a later change to the camera counts. The references it
    // keeps are to components on the same object as the controller.
    ThumbnailController& thumbnails =
        camera.Owner().Add<ThumbnailController>(*m_ProjectServer, camera, [&rig, &camera](const Bounds& bounds) {
            return rig.CalculateViewFitPosition(bounds, 20, 0.75f, camera.fieldOfView);
        });
    // Keeping the result in `m_Hooks` lets the destructor undo the attachment while both sides
    // still exist.
    m_Hooks += store.Hooks().thumbnails.Attach(thumbnails);

    ShellLayout& shell = *m_Shell;
    ViewerMessageManager& messages = ViewerMessageManager::Build(shell);
    ProgressIndicatorUIController::Build(shell);
    shell.Owner().Add<DisplayController>(shell.Owner().Get<Canvas>(), platform.device);
    LoginScreenUIController::Build(shell, platform);
    // The factory is held by a handle, and once it is gone a project counts as having no local
    // data. `platform` is captured by value here, so the environment text does not depend on the
    // caller's object.
    LandingScreenUIController::Build(
        shell, {.clock = options.time,
                .thumbnails = &thumbnails,
                .hasLocalData = [factory = Handle<MorvanePipelineFactory>(*m_PipelineFactory)](
                                    RuntimeProject& project) { return factory && factory->HasLocalData(project); },
                .environmentText = [platform] { return EnvironmentLine(platform); }});
    BuildAppBar(shell, platform.settings.dashboardAddress);
    BuildLinkSharingDialog(shell, store, links);

    // The orbit, pan and zoom buttons made here are passed to two controllers below, the one for
    // selecting a tool and the one for orbit mode, so both work on the same buttons.
    const OrbitChoices orbitChoices = BuildSideBars(shell, std::make_shared<SpatialSelector>());
    BuildViewOptions(shell);
    HelpDialogController::Build(shell);
    BuildInfoPanels(shell);
    // Created ahead of the quality manager, which takes it by reference.
    FrameCalculator& frames = shell.Owner().Add<FrameCalculator>();
    shell.Owner().Add<QualitySettingsManager>(frames);
    store.Owner().Add<Pellux>(platform, platform.settings.usageEvents.address,
                              platform.settings.usageEvents.componentName);

    // Navigation drives the one camera.
    UITeleportController& teleport = camera.Owner().Add<UITeleportController>(rig);
    const GizmoAxes axes = BuildGizmoAxes(scene, shell.GetBar(ShellBar::Top), ShellMetrics::k_BarThickness);
    // Takes the gizmo's layer out of the main camera's mask and leaves the other layers alone: if
    // that layer were bit 3, a mask of 1111 would become 0111. The axes have a view of their own,
    // and without this line the main camera would draw them as well.
    camera.layers &= ~MaskOf(scene.LayerNamed("Gizmo"));
    // Has to exist before the orbit controller, which receives it among its controls.
    GizmoController& gizmo = camera.Owner().Add<GizmoController>(BuildGizmoViews(shell, axes));
    camera.Owner().Add<OrbitSelectUIController>(OrbitSelectUIController::Controls{
        .orbitButton = orbitChoices.orbit, .panButton = orbitChoices.pan, .zoomButton = orbitChoices.zoom});
    OrbitModeUIController& orbit = camera.Owner().Add<OrbitModeUIController>(
        rig, &teleport,
        OrbitModeUIController::Controls{.resetButton = shell.GetToolButton(ButtonSlot::Home),
                                        .focusButton = shell.GetToolButton(ButtonSlot::Focus),
                                        .orbitButton = orbitChoices.orbit,
                                        .panButton = orbitChoices.pan,
                                        .zoomButton = orbitChoices.zoom,
                                        .debugButton = shell.GetToolButton(ButtonSlot::Info),
                                        .gizmoCube = axes.view,
                                        .gizmo = gizmo});
    RegisterGestureBindings(scene);
    // `BuildNavigationModes` also adds the mode button to the bar, so it must be called just once.
    // The result is kept because VR set-up needs it further down.
    NavigationModeUIController& modes = camera.Owner().Add<NavigationModeUIController>(BuildNavigationModes(shell));
    // The store shows the problem and is given `onDismiss` along with it, so what follows the
    // dismissal stays with the navigation controller.
    m_Hooks += modes.badVRConfigurationEvent.Subscribe([&store](bool disconnected, std::function<void()> onDismiss) {
        store.OnBadVRConfiguration(disconnected, std::move(onDismiss));
    });
    // The click is offered to the help first. If `SetHelpID` returns true, the click has been used
    // to choose a help entry and the view is not reset.
    m_Hooks += shell.GetToolButton(ButtonSlot::Home).buttonClicked.Subscribe([&orbit] {
        if (!HelpDialogController::SetHelpID(HelpModeEntryID::HomeReset))
            orbit.OnResetButtonClicked();
    });
    m_Hooks +=
        shell.GetToolButton(ButtonSlot::Focus).buttonClicked.Subscribe([&orbit] { orbit.OnFocusButtonClicked(); });

    m_Hooks += store.Hooks().messages.Attach(messages);
    m_Hooks += store.Hooks().orbit.Attach(orbit);
    BuildReviewTools(shell, store, *m_Stage.sun, platform);
    // Owned by the viewer and not by the scene, so it outlives the components when the destructor
    // clears the scene. Its delays go through the main thread's queue.
    m_Annotations = std::make_unique<AnnotationsManagerFactory>(platform.http, DelayThrough(scene.MainThread()));
    m_Hooks += store.Hooks().annotations.Attach(*m_Annotations);
    AnnotationUIController::Build(shell, options.time);
    Annotations3DUIController::Build(*m_Stage.placementRoot, rig,
                                     AnnotationPanelUIController::Build(shell, options.time));

    // Walking, AR on the simulated room, and VR through the installed OpenXR runtime, each under its scene's name.
    SceneObject& immersive = scene.Create("Walk, AR and VR");
    // The three set-ups share one scene object and the store's hooks, and differ in what else they
    // need: walking takes the rig and teleport, AR the shell, and VR the mode controller.
    SetUpWalkMode(immersive, store.Hooks(), rig, teleport);
    SetUpARMode(immersive, store.Hooks(), shell, camera);
    SetUpVRMode(immersive, store.Hooks(), modes, camera);
    RegisterOrbitScene(scene);
    // A copy of the present state, in which just the list of modes is replaced. Dispatching the
    // whole copy therefore keeps the other navigation settings as they are.
    NavigationState navigation = store.stateData().navigationState;
    navigation.navigationModeInfos = std::vector<NavigationModeInfo>{{ModeScenes::k_Orbit, NavigationMode::Orbit},
                                                                     {ModeScenes::k_Walk, NavigationMode::Walk},
                                                                     {ModeScenes::k_AR, NavigationMode::AR},
                                                                     {ModeScenes::k_VR, NavigationMode::VR}};
    // The change goes through the dispatcher rather than into the store's data, as the state is
    // not written in place here.
    Dispatcher::Dispatch(ActionTypes::SetNavigationState, navigation);
    BuildCollaboration(platform, store);
    // Last, so that it finds the themed parts of every dialog above.
    shell.Owner().Add<ThemeController>();
    // What had to be set aside at start-up, such as preferences or settings that cannot be read, is told at once.
    if (!platform.startupProblems.empty())
        showPopUp("Start-up Warning", fmt::format("{}", fmt::join(platform.startupProblems, "\n")));
}

// Builds the matchmaker, the network part and the voice part before the controller that joins
// them, and the dialogs last. The three parts belong to the viewer, while the controller is a
// component on the store's object.
void Viewer::BuildCollaboration(const Platform& platform, UIStateManager& store) {
    Scene& scene = GetScene();
    // The client is made when the matchmaker asks for it, not now, and the locale is worked out
    // again each time. The function keeps a pointer to `platform`, which must therefore live as
    // long as the matchmaker. With `connectToLocalServer` set, the local environment is used
    // whatever the locale says.
    m_Matchmaker = std::make_unique<MatchmakerManager>(
        [platform = &platform](bool connectToLocalServer) {
            const LocaleUtils locale(*platform);
            return PlayerClientBuilder::CreateClient(platform->settings, locale.GetProvider(),
                                                     connectToLocalServer ? CloudEnvironment::Local
                                                                          : locale.GetCloudEnvironment());
        },
        scene.MainThread());
    m_Netcode = std::make_unique<NetcodeManager>(scene, scene.Create("Network"));
    m_Voice = std::make_unique<VoiceManager>(scene, Voice::VoiceClient::Options{});
    store.Owner().Add<CollaborationController>(
        CollaborationController::Parts{store, *m_Matchmaker, *m_Netcode, *m_Voice});
    BuildCollaborationDialogs(*m_Shell, store);
}

Viewer::~Viewer() {
    // Comes first so that no subscription fires into a controller while the scene is being taken
    // down. The members themselves are destroyed after this body, when no component is left to use
    // them.
    m_Hooks.Clear();
    // The scene's components hold handles to these; they go first so that no frame can reach them half destroyed.
    GetScene().Clear();
}

// Needs the stage, whose roots it hands to the streaming graph, and has to finish before the
// services are created.
void Viewer::BuildStreaming(const Platform& platform, const ViewerOptions& options) {
    Scene& scene = GetScene();
    SceneObject& streaming = scene.Create("Streaming");
    // Keeps a pointer to `platform`, so the caller's object has to outlive the scene's components.
    auto& bootstrapper = streaming.Add<RuntimeMorvaneBootstrapper>(&platform, options.time);
    bootstrapper.EnableExperimentalActorSystem = platform.settings.enableExperimentalActorSystem;
    // Takes the bootstrapper's address, so that one is added first. Both sit on the same object.
    auto& pipeline = streaming.Add<MorvanePipeline>(LoadViewerPipelineAsset(), &bootstrapper);
    // The actor path runs a copy of the same graph.
    bootstrapper.Asset = pipeline.pipelineAsset;

    using namespace ViewerPipelineReferences;
    // The pipeline and the bootstrapper each resolve references through their own table. Both get
    // the same entries, so the graph finds the same scene objects whichever of them runs it.
    for (ExposedReferenceLookUp* references :
         std::initializer_list<ExposedReferenceLookUp*>{&pipeline, &bootstrapper}) {
        // This key gets the placement root, not the model object below it. The instance converters
        // are pointed at the model object by `SetRoot`, so streamed instances stay under the part
        // that is emptied with a project.
        references->SetReferenceValue(k_ModelRoot, *m_Stage.placementRoot);
        references->SetReferenceValue(k_BoundingBoxRoot, *m_Stage.boundingBoxRoot);
        references->SetReferenceValue(k_DirectionalLight, m_Stage.sun->Owner());
        // Repeated for each table, because `SetRoot` is given the table along with the root. Doing
        // it for one alone would leave the other without the converters' root.
        for (InstanceConverterNode* node : pipeline.pipelineAsset->GetNodes<InstanceConverterNode>())
            node->SetRoot(*m_Stage.modelRoot, *references);
    }

    // The server comes before the factory, which takes it by reference. The constructor passes
    // both on to the services and the store as soon as this method returns.
    m_ProjectServer = std::make_unique<ProjectServer>(platform);
    m_PipelineFactory = std::make_unique<MorvanePipelineFactory>(*m_ProjectServer);
}

} // namespace Quarn

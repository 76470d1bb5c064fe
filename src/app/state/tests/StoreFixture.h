/*
 * Builds the whole environment in which the store tests run: local services with two accounts and
 * two projects, a scene with pop-ups and a streaming pipeline, and a store that exists only after
 * Launch. A test normally calls Launch, then SignIn, then Open, since Open looks projects up in
 * the list that signing in fills. Time passes only through Step, which the waiting helpers use
 * too. Members depend on those declared above them, so their order must be kept.
 */
#pragma once

#include "app/state/UIStateManager.h"
#include "app/state/interfaces/ShellInterfaces.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/widgets/builder/Elements.h"
#include "services/projectserver/ProjectServer.h"
#include "services/projectserver/links/LinkSharingManager.h"
#include "services/projectserver/login/LoginManager.h"
#include "services/provider/MorvanePipelineFactory.h"
#include "streaming/pipeline/ViewerMorvanePipeline.h"
#include "support/base/Eventually.h"
#include "support/base/LogCapture.h"
#include "support/engine/WidgetDriver.h"
#include "support/platform/TestPlatform.h"
#include "support/services/TestServices.h"
#include "support/streaming/StreamingRig.h"
#include "support/streaming/TestModels.h"
#include "touch_ui/popups/PopUpLayout.h"
#include "touch_ui/popups/PopUpManager.h"

#include <gmock/gmock.h>

namespace Quarn {

/// Writes down what the store asks of the status line.
class RecordedMessages final : public IViewerMessageManager {
public:
    void SetStatusMessage(const std::string& text, StatusMessageType type) override {
        // Only warnings get a prefix. Other kinds are stored as bare text, so a test can tell a
        // warning from a plain message with the same words.
        lines.push_back((type == StatusMessageType::Warning ? "warning " : "") + text);
    }
    // Goes into the same list as the messages, which preserves when the clearing happened relative
    // to them.
    void ClearAllMessage() override { lines.push_back("clear"); }
    void SetInstructionMode(bool isOn) override { instructionMode = isOn; }

    std::vector<std::string> lines;
    bool instructionMode = false;
};

/// Counts the pictures that the store asks for.
class RecordedThumbnails final : public IThumbnailController {
public:
    std::shared_ptr<Texture> LoadThumbnailForProject(const RuntimeProject&) override { return nullptr; }
    // Reads the id through activeProject, so the state passed in must have a project. The null
    // result means that no picture is ever delivered.
    std::shared_ptr<Texture> CaptureActiveProjectThumbnail(const UIProjectStateData& state) override {
        captured.push_back(state.activeProject->projectId());
        return nullptr;
    }

    std::vector<std::string> captured;
};

/// The store on the real services, login, link sharing, pipeline and pop-ups, against the local services. The projects
/// P1 and P2 belong to ada; ben has none.
class StoreFixture : public testing::Test {
protected:
    // In seconds. Thirty steps make half a second, so the 40 steps in Launch cover its wait of
    // half a second and leave ten frames for the rest of the start.
    static constexpr float k_FrameTime = 1.0f / 60;

    StoreFixture() {
        services.accounts.AcceptToken("tok-ada", "ada");
        services.accounts.AcceptToken("tok-ben", "ben");
        // Both projects get the same mesh, material and object, all named "cube" and held under
        // the source "S", along with the boxes below.
        for (TestProject* project : {&p1, &p2}) {
            project->Put("S", TestModels::CubeMesh("cube"));
            project->Put("S", TestModels::PlainMaterial("cube"));
            project->Put("S", TestModels::MeshObject("cube", "cube", "cube"));
        }
        // One wall at the origin and one door at x = 2, in different categories, so filters and
        // picks can tell them apart. Tests rely on there being exactly these two objects.
        for (const TestModels::Box& box : {TestModels::Box{"wall", Vec3(0), Vec3(1), "Walls"},
                                           TestModels::Box{"door", {2, 0, 0}, Vec3(1), "Doors"}}) {
            p1.Put("S", box.Instance(), box.BoundingBox());
            p2.Put("S", box.Instance(), box.BoundingBox());
        }
        p1.Publish();
        p2.Publish();
    }

    /// Starts the program with these arguments after its name, on the actor path if asked.
    void Launch(std::vector<std::string> arguments = {}, bool actorPath = false) {
        // The first argument is the program's own name, so links and other arguments follow it.
        // Assigning the list afresh drops whatever it held before.
        platform.launchArguments = {"morvane-viewer"};
        platform.launchArguments.insert(platform.launchArguments.end(), arguments.begin(), arguments.end());
        rig.bootstrapper.EnableExperimentalActorSystem = actorPath;
        rig.bootstrapper.Asset = rig.pipeline.pipelineAsset;
        StoreServices storeServices{
            .platform = platform,
            .projectServer = server,
            .pipelineFactory = factory,
            .loginManager = login,
            .linkSharingManager = sharing,
            .pipeline = host,
            .bootstrapper = rig.bootstrapper,
            .popUpManager = popUps,
            .modelRoot = rig.modelRoot,
            .boundingBoxRoot = rig.boundingBoxRoot,
        };
        storeServices.supportsAsyncGPUReadback = false;
        // Called after the defaults are filled in and before the services are moved into the
        // store, so an override can replace any of them.
        AdjustServices(storeServices);
        store = scene.Create("Store").Add<UIStateManager>(std::move(storeServices));
        // The hooks can be attached only once the store exists, and this happens before the first
        // frame, so messages from the start are recorded as well.
        hooks += store->Hooks().messages.Attach(messages);
        hooks += store->Hooks().thumbnails.Attach(thumbnails);
        BeforeStart();
        // The start waits half a second for the AR session, and then for the stored login.
        Step(40);
    }

    /// For a fixture that hands the store more than the test services.
    virtual void AdjustServices(StoreServices& /*services*/) {}
    /// For a fixture whose parts must be attached before the store's first frame, as the viewer attaches them.
    virtual void BeforeStart() {}

    // The platform is updated before the scene, so whatever it delivers is there for the scene's
    // step in the same frame.
    void Step(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            platform.Update();
            scene.Step(k_FrameTime);
        }
    }
    // Returns false if the condition is not met in the time that Eventually allows, so callers
    // must check the result.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition) {
        return Eventually(condition, [this] { Step(); });
    }

    // Waits for the project list and not just for the login, so Open can be used straight
    // afterwards. The list may be empty, as it is for ben. A failed assertion here leaves only
    // this helper, and the test continues, marked as failed.
    void SignIn(const std::string& token = "tok-ada") {
        login.ProcessToken(token, true);
        ASSERT_TRUE(StepUntil([&] { return Session().projectListState == ProjectListState::Ready; }));
    }
    void SignOut() {
        Dispatcher::Dispatch(ActionTypes::Logout);
        ASSERT_TRUE(StepUntil([&] { return Session().loggedState == LoginState::LoggedOut; }));
    }

    const SessionState& Session() const { return store->sessionStateData().sessionState; }
    // Turns the shared empty project into "", so tests can compare ids without treating "nothing
    // open" separately.
    std::string OpenProjectId() const {
        const auto& project = store->projectStateData().activeProject;
        return project == RuntimeProject::Empty() ? "" : project->projectId();
    }
    [[nodiscard]] bool WaitForProject(const std::string& projectId) {
        return StepUntil([&] { return OpenProjectId() == projectId; });
    }
    // The query is appended as it is, so the caller supplies the leading question mark.
    std::string Link(const std::string& projectId, const std::string& query = "") {
        return "morvane://openprojectrequest/s/" + serverId + "/p/" + projectId + query;
    }
    // Needs a signed-in user whose list holds the project, and fails with the id in the message
    // otherwise. It only sends the request; a test that needs the opened model has to wait for it.
    void Open(const std::string& projectId) {
        const RuntimeProjectPtr* listed = nullptr;
        for (const ProjectRoom& room : Session().rooms)
            if (room.project->projectId() == projectId)
                listed = &room.project;
        ASSERT_TRUE(listed) << projectId;
        UIProjectStateData request;
        // Copies the pointer out of the room list, so the request no longer depends on that list
        // when the dispatch changes the session.
        request.activeProject = *listed;
        Dispatcher::Dispatch(ActionTypes::OpenProject, request);
    }

    /// The title of the modal pop-up that is up, or "".
    std::string PopUpTitle() const {
        return user.IsShown("ModalPopUp/Container") ? user.TextOf("ModalPopUp/Title") : "";
    }
    // Steps half a second before and after the click, giving the pop-up time to appear and to
    // leave. A test may therefore call this right after the event that brings the pop-up up.
    void Press(std::string_view button) {
        Step(30);
        user.Click(std::string("ModalPopUp/") + std::string(button));
        Step(30);
    }

    LogCapture log;
    TestServices services;
    // Added here but filled and published in the constructor's body, which runs after all members
    // exist.
    TestProject& p1 = services.AddProject({.id = "P1", .members = {"ada"}});
    TestProject& p2 = services.AddProject({.id = "P2", .members = {"ada"}});
    TestPlatform platform;
    // The services are connected to the platform while this argument is evaluated, so the server
    // never sees an unconnected platform. Both must stay declared above.
    ProjectServer server{ConnectedPlatform()};
    // Looks up P1, so it has to come after the project was added.
    std::string serverId = services.ListedProject("P1").Host.ServerId;
    MorvanePipelineFactory factory{server};
    Scene scene;
    WidgetSystem& widgets = scene.System<WidgetSystem>();
    Widget& canvas = Ui::Area("Canvas").With<Canvas>().Build(scene.Create("Interface"));
    PopUpManager& popUps = BuildPopUps(canvas);
    // Advances frames through the fixture's Step, so the platform moves along with the scene
    // during user input.
    WidgetDriver user{scene, [this] { Step(); }};
    StreamingRig rig{scene};
    ViewerMorvanePipeline& host =
        scene.Create("Host").Add<ViewerMorvanePipeline>(&rig.pipeline, server, factory, [](auto&&...) {});
    LoginManager& login = scene.Create("Login").Add<LoginManager>(server);
    LinkSharingManager& sharing = scene.Create("Sharing").Add<LinkSharingManager>(server);
    // Empty until Launch, so helpers that read the session or the open project must not be called
    // before it.
    Handle<UIStateManager> store;
    RecordedMessages messages;
    RecordedThumbnails thumbnails;
    // Declared after the store, the messages and the thumbnails, and so destroyed before them,
    // which ends the attachments while both sides still exist.
    Subscriptions hooks;

private:
    const Platform& ConnectedPlatform() {
        services.Connect(platform);
        return platform;
    }
};

} // namespace Quarn

/*
 * Builds the shell in a scene, signs a user in and steps frames, so that tests can act through a
 * widget driver and then read the store and the recorded actions. A test usually adds its
 * projects, calls Launch, then SignIn, and goes on from there. The store, messages, landing screen
 * and frame counter are empty handles until Launch, so the helpers that read them need it first.
 * Waiting helpers and the driver step frames too, so they also move the scene's time.
 */
#pragma once

#include "app/shell/bars/AppBar.h"
#include "app/shell/bars/SideBars.h"
#include "app/shell/debug/StatsInfoUIController.h"
#include "app/shell/help/HelpDialogController.h"
#include "app/shell/layout/DisplayController.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/shell/messages/ProgressIndicatorUIController.h"
#include "app/shell/messages/ViewerMessageManager.h"
#include "app/shell/quality/FrameCalculator.h"
#include "app/shell/quality/QualitySettingsManager.h"
#include "app/shell/screens/LandingScreenUIController.h"
#include "app/shell/screens/LoginScreenUIController.h"
#include "app/state/UIStateManager.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/WidgetSystem.h"
#include "services/projectserver/ProjectServer.h"
#include "services/projectserver/links/LinkSharingManager.h"
#include "services/projectserver/login/LoginManager.h"
#include "services/provider/MorvanePipelineFactory.h"
#include "streaming/picking/SpatialSelector.h"
#include "streaming/pipeline/ViewerMorvanePipeline.h"
#include "support/base/Eventually.h"
#include "support/base/LogCapture.h"
#include "support/engine/WidgetDriver.h"
#include "support/platform/TestPlatform.h"
#include "support/services/TestServices.h"
#include "support/streaming/StreamingRig.h"
#include "support/streaming/TestModels.h"
#include "touch_ui/popups/PopUpManager.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <mutex>

namespace Quarn {

/// Writes down every action that reaches the store, by type.
class RecordedActions final : public IMiddleware {
public:
    // Keeps a copy in order of arrival and returns true for every payload, so recording treats all
    // action types alike.
    bool Apply(Payload& payload) override {
        payloads.push_back(payload);
        return true;
    }
    std::vector<ActionTypes> Types() const {
        std::vector<ActionTypes> types;
        for (const Payload& payload : payloads)
            types.push_back(payload.ActionType);
        return types;
    }
    void Clear() { payloads.clear(); }

    std::vector<Payload> payloads;
};

/// The shell on the real store, services, login and pipeline, against the local services. The calendar clock stands
/// still; frames move only the scene's time. Projects are listed for ada; the local server is named "lan-7", which is
/// not this device.
class ShellFixture : public testing::Test {
protected:
    static constexpr float k_FrameTime = 1.0f / 60;

    // SignIn later presents this same token, so the two strings must agree.
    ShellFixture() { services.accounts.AcceptToken("tok-ada", "ada"); }

    /// Adds a project of one box, published `age` before the fixture's clock.
    TestProject& AddProject(const std::string& name, HostKind host, Duration age,
                            std::optional<std::string> organization = "Studio North") {
        // The name decides the id: "Banana" gets "Banana-id", and two projects of one name would
        // share an id. The parameter host hides the fixture's pipeline member of that name.
        TestProject& project =
            services.AddProject({.id = name + "-id", .name = name, .host = host, .members = {"ada"}});
        // Passing nullopt leaves this call out, which gives a project with no organization set.
        if (organization)
            project.SetOrganization({.Id = *organization, .Name = *organization});
        project.PutBox("S", "box");
        project.Publish(clock->UtcNow() - age);
        return project;
    }

    void Launch(IVec2 screen = {1280, 720}) {
        // Set first, so that whatever reads the size while it is being built already finds this
        // one.
        scene.System<RenderSettings>().screenSize = screen;
        StoreServices storeServices{.platform = platform,
                                    .time = clock,
                                    .projectServer = server,
                                    .pipelineFactory = factory,
                                    .loginManager = login,
                                    .linkSharingManager = sharing,
                                    .pipeline = host,
                                    .bootstrapper = rig.bootstrapper,
                                    .popUpManager = shell.popUps(),
                                    .modelRoot = rig.modelRoot,
                                    .boundingBoxRoot = rig.boundingBoxRoot};
        storeServices.supportsAsyncGPUReadback = false;
        store = scene.Create("Store").Add<UIStateManager>(std::move(storeServices));
        messages = ViewerMessageManager::Build(shell);
        ProgressIndicatorUIController::Build(shell);
        shell.Owner().Add<DisplayController>(shell.Owner().Get<Canvas>(), platform.device);
        LoginScreenUIController::Build(shell, platform);
        landing = LandingScreenUIController::Build(
            shell, {.clock = clock,
                    .hasLocalData = [this](RuntimeProject& project) { return factory.HasLocalData(project); },
                    .environmentText = [] { return std::string(); }});
        BuildAppBar(shell, "https://dashboard.example");
        BuildSideBars(shell, std::make_shared<SpatialSelector>());
        HelpDialogController::Build(shell);
        BuildInfoPanels(shell);
        // The quality manager is built from what this handle points to, so the counter has to be
        // added before it.
        frames = shell.Owner().Add<FrameCalculator>();
        shell.Owner().Add<QualitySettingsManager>(*frames);
        // Joins the store to the message manager, so both must have been built by now.
        hooks += store->Hooks().messages.Attach(*messages);
        // Recording starts here. Actions sent while the controllers were being built are not in
        // the list, but those of the frames stepped below are, which is why tests clear it before
        // the part they check.
        hooks += Dispatcher::RegisterMiddleware(actions);
        // Forty frames of 1/60 s take about 0.67 s of scene time, which a test that measures time
        // has to allow for.
        Step(40);
    }

    void Step(int count = 1, float seconds = k_FrameTime) {
        for (int frame = 0; frame < count; ++frame) {
            // Each frame updates the platform first and then moves the scene on by the given
            // seconds. A count of zero does neither.
            platform.Update();
            scene.Step(seconds);
        }
    }
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition) {
        // Each try steps one frame of the default length, so waiting also moves the scene's time.
        // The result has to be checked, because a wait that ends without the condition shows only
        // there.
        return Eventually(condition, [this] { Step(); });
    }
    void SignIn() {
        login.ProcessToken("tok-ada", true);
        // A failed ASSERT in a helper leaves only the helper; the test that called it runs on.
        ASSERT_TRUE(StepUntil([&] { return Session().projectListState == ProjectListState::Ready; }));
        Step(5);
    }
    const SessionState& Session() const { return store->sessionStateData().sessionState; }

    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const ProjectListItem* row : landing->ShownRows())
            names.push_back(row->project()->name());
        return names;
    }
    ProjectListItem& Row(const std::string& name) const {
        // Looks only at the rows shown now and takes the first of that name. A missing row throws,
        // so callers can use the reference without a check.
        for (ProjectListItem* row : landing->ShownRows())
            if (row->project()->name() == name)
                return *row;
        throw MissingObjectError("No row of " + name);
    }
    void ClickRow(const std::string& name) { user.Click(Row(name).GetWidget().ScreenRect().Center()); }
    /// The texts of the status messages that the store passed on, in order.
    std::vector<std::string> StatusTexts() const {
        std::vector<std::string> texts;
        // Texts sent with SetStatusWithType are left out, since their payload is a
        // StatusMessageData and not a string.
        for (const Payload& payload : actions.payloads)
            if (payload.ActionType == ActionTypes::SetStatusMessage)
                texts.push_back(payload.As<std::string>());
        return texts;
    }

    LogCapture log;
    std::shared_ptr<ManualTimeSource> clock = std::make_shared<ManualTimeSource>(DateTime::FromCivil({2026, 3, 2, 12}));
    /// What the usage endpoint of the web services received, and how it answers.
    std::mutex eventsMutex;
    // Shared with the route's handler, which may run on another thread, so tests read it through
    // PostedEvents. It is declared before services and therefore outlives the handler that fills
    // it.
    std::vector<nlohmann::json> postedEvents;
    int eventStatus = 204;
    TestServices services{{.machineName = "lan-7"}, [this](LocalServices& local) {
                              local.web.Route("POST", "/events",
                                              [this](const httplib::Request& request, httplib::Response& response) {
                                                  const std::lock_guard lock(eventsMutex);
                                                  // A body that is not JSON throws here, before
                                                  // anything is kept or the status is set.
                                                  postedEvents.push_back(nlohmann::json::parse(request.body));
                                                  response.status = eventStatus;
                                              });
                          }};
    std::vector<nlohmann::json> PostedEvents() {
        // The copy is made under the lock, so the caller can go through it while more events
        // arrive.
        const std::lock_guard lock(eventsMutex);
        return postedEvents;
    }
    TestPlatform platform;
    // ConnectedPlatform joins the platform to the local services before the server is built from
    // it. Both members must therefore stay declared above this line.
    ProjectServer server{ConnectedPlatform()};
    MorvanePipelineFactory factory{server};
    Scene scene;
    WidgetSystem& widgets = scene.System<WidgetSystem>();
    ShellLayout& shell = ShellLayout::Build(scene);
    WidgetDriver user{scene, [this] { Step(); }};
    StreamingRig rig{scene};
    // Takes a pointer into rig as well as the server and the factory, so all three have to be
    // declared first.
    ViewerMorvanePipeline& host =
        scene.Create("Host").Add<ViewerMorvanePipeline>(&rig.pipeline, server, factory, [](auto&&...) {});
    LoginManager& login = scene.Create("Login").Add<LoginManager>(server, clock);
    LinkSharingManager& sharing = scene.Create("Sharing").Add<LinkSharingManager>(server);
    Handle<UIStateManager> store;
    Handle<ViewerMessageManager> messages;
    Handle<LandingScreenUIController> landing;
    Handle<FrameCalculator> frames;
    RecordedActions actions;
    // Declared after the recorder and the handles, so it is destroyed before them.
    Subscriptions hooks;

private:
    const Platform& ConnectedPlatform() {
        services.Connect(platform);
        return platform;
    }
};

} // namespace Quarn

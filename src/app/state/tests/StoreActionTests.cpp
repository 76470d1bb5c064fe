/*
 * Dispatches actions to a running store and checks the records, events, scene objects and log
 * lines that result. The tests begin with Launch, and those about collaboration attach a recording
 * matchmaker between Launch and SignIn, because the calls made at sign-in are part of what they
 * check. Most expectations directly after a dispatch step no frame, so they also require that the
 * action takes effect within the dispatch itself. Work that needs time, such as loading a scene or
 * opening a project, is awaited by stepping frames.
 */
#include "app/state/interfaces/IMatchmakerManager.h"
#include "app/state/tests/StoreFixture.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneLoader.h"
#include "streaming/nodes/indicator/StreamIndicatorNode.h"
#include "streaming/picking/SpatialSelector.h"

namespace Quarn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Stands in for collaboration's matchmaker, which comes in a later layer, and notes what the store asks of it.
class RecordingMatchmaker final : public IMatchmakerManager {
public:
    // The call is noted before the throw, so a failed attempt to connect still appears in the
    // list.
    void Connect(const std::string&, bool) override {
        calls.push_back("connect");
        if (unusable)
            throw std::invalid_argument("no matchmaker address");
    }
    void JoinRoom(const std::string& roomId) override {
        // As the real one, which has no client to join with when its address was unusable.
        if (unusable)
            throw std::logic_error("Connect() must be called first");
        // Noted only once the check has passed, so a refused join leaves no entry, unlike a
        // refused connect.
        calls.push_back("join " + roomId);
    }
    void LeaveRoom() override { calls.push_back("leave"); }
    // Only the number of rooms is kept, which makes the entry independent of their order: ada's P1
    // and P2 give "monitor 2".
    void MonitorRooms(const std::vector<std::string>& roomIds) override {
        calls.push_back("monitor " + std::to_string(roomIds.size()));
    }
    void Disconnect() override { calls.push_back("disconnect"); }
    bool IsLobbyConnecting() const override { return lobbyConnecting; }

    std::vector<std::string> calls;
    bool unusable = false;
    // Setting this tells the store nothing by itself. A test must also raise
    // OnLobbyConnectionStatusChanged to announce that the lobby has moved on.
    bool lobbyConnecting = false;
};

class StoreActions : public StoreFixture {
protected:
    // Keys the tally by the event's address, so events with different record types can share one
    // map. The subscription is kept in m_Counting and goes on counting for the rest of the test.
    template <class Record>
    int Count(Event<Record>& event) {
        m_Counting += event.Subscribe([this, &event] { ++m_Raised[&event]; });
        return 0;
    }
    // Takes an untyped address to match the map's key. An event that was never raised, or never
    // passed to Count, has no entry and yields 0.
    int Raised(const void* event) const { return m_Raised.contains(event) ? m_Raised.at(event) : 0; }

private:
    Subscriptions m_Counting;
    std::map<const void*, int> m_Raised;
};

// Nobody signs in here, so these are the values that the records hold from the start, with the
// login screen as the active dialog.
TEST_F(StoreActions, StartsWithUsableRecords) {
    Launch();
    const UIStateData& ui = store->stateData();
    EXPECT_EQ(ui.activeDialog, DialogType::LoginScreen);
    EXPECT_TRUE(HasFlag(ui.deviceCapability, DeviceCapability::VRCapability));
    EXPECT_TRUE(HasFlag(ui.deviceCapability, DeviceCapability::ARCapability));
    EXPECT_EQ(ui.modelScale, ArchitectureScale::OneToOne);
    EXPECT_TRUE(ui.sceneOptionData.enableTexture);
    EXPECT_EQ(ui.themeName, "Default");
    EXPECT_EQ(store->externalToolStateData().annotationUIData.toolState, AnnotationUIData::ToolState::Off);
    EXPECT_EQ(&UIStateManager::current(), store.Get());
}

// The store that was there first stays the current one, both while a second exists and after that
// one is destroyed.
TEST_F(StoreActions, ASecondStoreStaysInTheBackground) {
    Launch({Link("P2")});
    int announced = 0;
    const Subscription counting = UIStateManager::stateChanged.Subscribe([&] { ++announced; });
    UIStateManager& second = scene.Create("Second").Add<UIStateManager>(StoreServices{.platform = platform});
    // At 60 frames a second this is one full second, longer than the 40 frames that Launch gives a
    // store to start, so a late announcement from the second store would be seen.
    Step(60);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(&UIStateManager::current(), store.Get());
    second.Owner().Destroy();
    // Gives the destruction a frame to complete before the dispatch below shows that actions still
    // reach the first store.
    Step();
    Dispatcher::Dispatch(ActionTypes::SetTheme, "Dark");
    EXPECT_EQ(store->stateData().themeName, "Dark");
    EXPECT_EQ(&UIStateManager::current(), store.Get());
}

TEST_F(StoreActions, ABadVRSetupIsExplainedAndADisconnectedOneCanBeDismissed) {
    Launch();
    bool dismissed = false;
    // With true the pop-up describes a disconnected device and offers a Negative button, which
    // runs the callback.
    store->OnBadVRConfiguration(true, [&] { dismissed = true; });
    Step();
    EXPECT_EQ(PopUpTitle(), "Disconnected VR Device detected");
    EXPECT_EQ(user.TextOf("ModalPopUp/Positive"), "Ok");
    Press("Negative");
    EXPECT_TRUE(dismissed);
    // With false there is no Negative button to press, so nothing in this case needs the empty
    // callback.
    store->OnBadVRConfiguration(false, {});
    Step();
    EXPECT_EQ(PopUpTitle(), "Missing OpenXR Setup");
    EXPECT_FALSE(user.IsShown("ModalPopUp/Negative"));
}

TEST_F(StoreActions, EveryActionRaisesItsRecordAndTheDoNothingActionsNone) {
    Launch();
    Count(UIStateManager::stateChanged);
    Dispatcher::Dispatch(ActionTypes::SetTheme, "Dark");
    // The same value is sent again on purpose. The event is raised per dispatch and not per
    // change, hence the count of 2 below.
    Dispatcher::Dispatch(ActionTypes::SetTheme, "Dark");
    EXPECT_EQ(Raised(&UIStateManager::stateChanged), 2);
    // These actions are accepted with data but must leave the count at the 2 from the theme
    // changes.
    for (ActionTypes nothing : {ActionTypes::SelectTool, ActionTypes::SelectOrbitType, ActionTypes::SetNavigationOption,
                                ActionTypes::None, ActionTypes::Failure})
        Dispatcher::Dispatch(nothing, "ignored");
    EXPECT_EQ(Raised(&UIStateManager::stateChanged), 2);

    Dispatcher::Dispatch(ActionTypes::OpenSubDialog, DialogType::Filters);
    // Reopens the dialog that is already active. Even then the sub-dialog opened just before has
    // to close.
    Dispatcher::Dispatch(ActionTypes::OpenDialog, store->stateData().activeDialog);
    EXPECT_EQ(store->stateData().activeSubDialog, DialogType::None);

    // Both fields differ from the stored options, yet the first dispatch takes over only the view
    // type. The second finds Top already stored and then takes the joysticks too, so the same
    // action with the same data gives two different records.
    CameraOptionData options{.cameraViewType = CameraViewType::Top, .enableJoysticks = true};
    Dispatcher::Dispatch(ActionTypes::SetCameraOption, options);
    EXPECT_EQ(store->stateData().cameraOptionData, CameraOptionData{.cameraViewType = CameraViewType::Top});
    Dispatcher::Dispatch(ActionTypes::SetCameraOption, options);
    EXPECT_EQ(store->stateData().cameraOptionData, options);
}

TEST_F(StoreActions, SceneActionsMoveTheRootsAndSwitchTheirObjects) {
    Launch();
    SceneObject& placement = scene.Create("Placement");
    // Placement becomes the parent of the model root, so scale and rotation can be checked on the
    // parent and position on the model separately.
    rig.modelRoot.SetParent(&placement);
    // Launch hands its store no placement root, so a second store is built that has one.
    UIStateManager& other =
        scene.Create("Other").Add<UIStateManager>(StoreServices{.platform = platform,
                                                                .placementRoot = placement,
                                                                .modelRoot = rig.modelRoot,
                                                                .boundingBoxRoot = rig.boundingBoxRoot});
    const auto apply = [&](ActionTypes action, ActionData data) {
        // The static Dispatch would reach the current store, which is still the one from Launch.
        // Going through this store's own dispatcher is what makes the actions arrive here.
        other.dispatcher().DispatchImplementation({action, data});
    };

    apply(ActionTypes::SetModelScale, ArchitectureScale::OneToFifty);
    // One to fifty becomes a uniform scale of 1/50, or 0.02, on the placement root.
    EXPECT_EQ(placement.LocalScale(), Vec3(1.0f / 50));
    apply(ActionTypes::SetModelRotation, Vec3(0, 90, 0));
    // The angle is read back out of a stored rotation, so it is compared with a tolerance and not
    // exactly.
    EXPECT_NEAR(ToEuler(placement.LocalRotation()).y, 90, 1e-3);
    rig.modelRoot.SetLocalPosition({1, 2, 3});
    // Leaving AR undoes the placement: the scale of 1/50 returns to 1, the model moved to (1, 2,
    // 3) returns to the origin, and the record returns to OneToOne with them.
    apply(ActionTypes::EnableAR, false);
    EXPECT_EQ(placement.LocalScale(), Vec3(1));
    EXPECT_EQ(rig.modelRoot.LocalPosition(), Vec3(0));
    EXPECT_EQ(other.stateData().modelScale, ArchitectureScale::OneToOne);

    // Sets up a reduced scale and a hidden bounding box so that the switch to walking has
    // something to reset. Walking must bring back full size and show the boxes again.
    apply(ActionTypes::SetModelScale, ArchitectureScale::OneToTen);
    apply(ActionTypes::ShowBoundingBoxModel, false);
    NavigationState walk;
    walk.navigationMode = NavigationMode::Walk;
    apply(ActionTypes::SetNavigationState, walk);
    EXPECT_EQ(other.stateData().modelScale, ArchitectureScale::OneToOne);
    EXPECT_TRUE(rig.boundingBoxRoot.IsActiveSelf());
    apply(ActionTypes::ShowModel, false);
    EXPECT_FALSE(rig.modelRoot.IsActiveSelf());

    SceneOptionData options;
    options.enableTexture = false;
    apply(ActionTypes::SetViewOption, options);
    // The option reaches the shaders as a global number, 0 for off. Find gives a pointer that is
    // dereferenced here, so the global must have been set by then.
    EXPECT_EQ(*scene.System<RenderSettings>().globals.Find("_UseTexture"), ShaderValue(0.0f));
}

TEST_F(StoreActions, ScenesLoadOnceAndAnnounceTheRecordsWhenLoaded) {
    int built = 0;
    // Registers a builder under the scene's name. The counter tells how often the scene was really
    // built, apart from how often it was asked for.
    scene.System<SceneLoader>().Register("MorvaneWalk", [&](SceneObject&) { ++built; });
    Launch();
    int announced = 0;
    const Subscription counting = UIStateManager::projectStateChanged.Subscribe([&] { ++announced; });
    Dispatcher::Dispatch(ActionTypes::LoadScene, "MorvaneWalk");
    // Loading finishes in a later frame, so the announcement has to be awaited before the second
    // request is made.
    ASSERT_TRUE(StepUntil([&] { return announced == 1; }));
    Dispatcher::Dispatch(ActionTypes::LoadScene, "MorvaneWalk");
    // Five frames leave room for a second build or announcement to show up, and both counters must
    // still be 1.
    Step(5);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(announced, 1);
    Dispatcher::Dispatch(ActionTypes::UnloadScene, "MorvaneWalk");
    EXPECT_FALSE(scene.System<SceneLoader>().IsLoaded("MorvaneWalk"));
    // Unloading a scene that is no longer loaded has to pass quietly, since an exception here
    // would fail the test.
    Dispatcher::Dispatch(ActionTypes::UnloadScene, "MorvaneWalk");
}

// No builder is registered under this name. The failure must escape neither from the dispatch nor
// from the frames after it, and no project record may be announced.
TEST_F(StoreActions, ASceneThatCannotLoadIsLoggedAndReachesNoFrame) {
    Launch();
    int announced = 0;
    const Subscription counting = UIStateManager::projectStateChanged.Subscribe([&] { ++announced; });
    // Orbiting has no scene of its own, and its button asks for one all the same.
    EXPECT_NO_THROW(Dispatcher::Dispatch(ActionTypes::LoadScene, "MorvaneOrbit"));
    EXPECT_NO_THROW(Step(3));
    EXPECT_TRUE(log.Contains("The scene \"MorvaneOrbit\" could not be loaded"));
    EXPECT_EQ(announced, 0);
}

TEST_F(StoreActions, TheMicrophoneFlipsLocallyWithoutVoiceAndFollowingToggles) {
    Launch();
    int announced = 0;
    const Subscription counting = UIStateManager::roomConnectionStateChanged.Subscribe([&] { ++announced; });
    // An id that is not the local user's must change nothing, neither the mute flag, which starts
    // as true, nor the number of announcements.
    Dispatcher::Dispatch(ActionTypes::ToggleUserMicrophone, std::string("somebody else"));
    EXPECT_TRUE(store->roomConnectionStateData().localUser.voiceStateData.isServerMuted);
    EXPECT_EQ(announced, 0);
    // No voice service is attached, so the store flips the flag in its own record and announces
    // that once.
    Dispatcher::Dispatch(ActionTypes::ToggleUserMicrophone, store->roomConnectionStateData().localUser.matchmakerId);
    EXPECT_FALSE(store->roomConnectionStateData().localUser.voiceStateData.isServerMuted);
    EXPECT_EQ(announced, 1);

    SceneObject& avatar = scene.Create("Avatar");
    const NetworkUserData other{.matchmakerId = "m1", .visualRepresentation = avatar};
    Dispatcher::Dispatch(ActionTypes::FollowUser, other);
    EXPECT_EQ(store->stateData().toolState.followUserTool, (FollowUserTool{"m1", avatar}));
    // Following the user who is already followed ends the following and leaves an empty tool.
    Dispatcher::Dispatch(ActionTypes::FollowUser, other);
    EXPECT_EQ(store->stateData().toolState.followUserTool, FollowUserTool{});
}

// Covers data that is absent and data of the wrong type. The text action refuses a bool, and the
// failed calls must not leave the dispatcher marked as busy, because a busy dispatcher refuses
// whatever comes next.
TEST_F(StoreActions, WrongDataFailsTheActionAndLeavesTheDispatcherUsable) {
    Launch();
    EXPECT_THROW(Dispatcher::Dispatch(ActionTypes::SetTheme), PayloadError);
    EXPECT_THROW(Dispatcher::Dispatch(ActionTypes::SetTheme, true), PayloadError);
    EXPECT_THROW(Dispatcher::Dispatch(ActionTypes::OpenProject), PayloadError);
    EXPECT_FALSE(Dispatcher::IsBusy());
    Dispatcher::Dispatch(ActionTypes::SetTheme, "Dark");
    EXPECT_EQ(store->stateData().themeName, "Dark");
}

TEST_F(StoreActions, ADispatchFromAListenerIsRefusedAndTheDispatcherGoesOn) {
    Launch();
    std::vector<std::string> refusals;
    {
        // This listener catches the refusal itself, so the outer dispatch runs to its end and the
        // theme is stored. The enclosing block ends the subscription before the next listener is
        // tried.
        const Subscription nesting = UIStateManager::stateChanged.Subscribe([&] {
            try {
                Dispatcher::Dispatch(ActionTypes::CloseAllDialogs);
            } catch (const DispatchError& error) {
                refusals.push_back(error.what());
            }
        });
        Dispatcher::Dispatch(ActionTypes::SetTheme, "Dark");
    }
    EXPECT_THAT(refusals, ElementsAre("Cannot dispatch while dispatching"));
    EXPECT_EQ(store->stateData().themeName, "Dark");
    {
        // This one lets the refusal escape, so it travels through the event and out of the outer
        // dispatch.
        const Subscription throwing =
            UIStateManager::stateChanged.Subscribe([] { Dispatcher::Dispatch(ActionTypes::CloseAllDialogs); });
        EXPECT_THROW(Dispatcher::Dispatch(ActionTypes::SetTheme, "Light"), DispatchError);
    }
    // Both listeners are gone by now, so this shows that the dispatcher recovered after an
    // exception passed through it.
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::Filters);
    EXPECT_EQ(store->stateData().activeDialog, DialogType::Filters);
}

// The user is signed in but no project is open, so the filter actions find no model to work on and
// must leave the records as they were.
TEST_F(StoreActions, ActionsOnTheModelBeforeAnyProjectChangeNothing) {
    Launch();
    SignIn();
    const auto picker = std::make_shared<SpatialSelector>();
    Dispatcher::Dispatch(ActionTypes::SetObjectPicker, picker);
    Dispatcher::Dispatch(ActionTypes::SetVisibleFilter, FilterItemInfo{"Category", "Walls", false, false});
    Dispatcher::Dispatch(ActionTypes::SetHighlightFilter, HighlightFilterInfo{"Category", "Walls"});
    Dispatcher::Dispatch(ActionTypes::SetFilterGroup, "Nothing");
    // This user has no visual representation, so there is nothing in the scene to follow and the
    // tool stays empty.
    Dispatcher::Dispatch(ActionTypes::FollowUser, NetworkUserData{.matchmakerId = "m1"});
    EXPECT_EQ(store->projectStateData().highlightFilter, HighlightFilterInfo{});
    EXPECT_EQ(store->stateData().toolState.followUserTool, FollowUserTool{});

    // The picker handed over early finds the model once it is there.
    Open("P1");
    // The two objects are the wall and the door that the fixture puts into P1. Picking earlier
    // could miss the model simply because it is not built yet.
    ASSERT_TRUE(StepUntil([&] { return rig.Built().size() == 2; }));
    std::vector<PickResult> hits;
    // The ray starts at z = -5 and runs along +z with x and y at 0.5, towards the wall at the
    // origin and past the door at x = 2.
    picker->Pick(Ray{{0.5f, 0.5f, -5}, {0, 0, 1}}, hits);
    EXPECT_FALSE(hits.empty());
}

TEST_F(StoreActions, SigningOutAndInAgainSubscribesNothingTwice) {
    Launch();
    SignIn();
    auto& indicator = *host.TryGetNode<StreamIndicatorNode>();
    // Taken while signed in, so that it compares with the counts after the two rounds, which also
    // end signed in. A handler added at sign-in and not released at sign-out would make the later
    // numbers larger.
    const std::array counts{factory.projectsRefreshCompleted.HandlerCount(),
                            indicator.settings.sceneObjectStreamEvent.HandlerCount(),
                            login.userLoggedIn.HandlerCount()};
    for (int round = 0; round < 2; ++round) {
        SignOut();
        SignIn();
    }
    EXPECT_EQ(counts, (std::array{factory.projectsRefreshCompleted.HandlerCount(),
                                  indicator.settings.sceneObjectStreamEvent.HandlerCount(),
                                  login.userLoggedIn.HandlerCount()}));
    // P1 and P2 must be listed once each. A list handled twice could show up here as extra rooms.
    EXPECT_EQ(Session().rooms.size(), 2u);
}

TEST_F(StoreActions, SignOutEndsHelpModeAndARejectedTokenShowsTheLoginScreen) {
    Launch();
    SignIn();
    Dispatcher::Dispatch(ActionTypes::SetDialogMode, DialogMode::Help);
    SignOut();
    EXPECT_EQ(store->stateData().dialogMode, DialogMode::Normal);
    EXPECT_EQ(store->stateData().activeDialog, DialogType::LoginScreen);

    Dispatcher::Dispatch(ActionTypes::Login);
    // The fixture's accounts know only the tokens for ada and ben, so this one is turned down and
    // the session ends logged out.
    login.ProcessToken("tok-unknown", true);
    ASSERT_TRUE(StepUntil([&] { return Session().loggedState == LoginState::LoggedOut; }));
    EXPECT_EQ(store->stateData().activeDialog, DialogType::LoginScreen);
}

TEST_F(StoreActions, AFailedListStopsTheProgressWithAWarning) {
    Launch();
    SignIn();
    Dispatcher::Dispatch(ActionTypes::RefreshProjectList);
    ASSERT_EQ(store->stateData().progressData.progressState, ProgressState::PendingIndeterminate);
    // Raised by hand in place of a real failure. No frame follows, so the progress must stop and
    // the warning must be written while the event is being handled.
    factory.projectsRefreshFailed.Raise(std::make_exception_ptr(std::runtime_error("down")));
    EXPECT_EQ(store->stateData().progressData.progressState, ProgressState::NoPendingRequest);
    // RecordedMessages puts "warning " in front of the text, so the match checks the kind of
    // message as well as its wording.
    EXPECT_THAT(messages.lines, testing::Contains("warning The project list could not be refreshed"));
}

TEST_F(StoreActions, AnEmptyProjectClearsTheIndicatorWithoutAPicture) {
    // Published without any content and before Launch, so the project is listed at sign-in but has
    // nothing to stream.
    services.AddProject({.id = "EMPTY", .members = {"ada"}}).Publish();
    Launch();
    SignIn();
    Open("EMPTY");
    // Waits for the progress to begin before waiting for it to end. With the second wait alone,
    // the idle state from before the opening could satisfy it at once.
    ASSERT_TRUE(StepUntil(
        [&] { return store->stateData().progressData.progressState == ProgressState::PendingIndeterminate; }));
    ASSERT_TRUE(
        StepUntil([&] { return store->stateData().progressData.progressState == ProgressState::NoPendingRequest; }));
    EXPECT_THAT(thumbnails.captured, IsEmpty());
}

TEST_F(StoreActions, PrivateModeNeverConnectsTheMatchmaker) {
    RecordingMatchmaker matchmaker;
    Launch();
    hooks += store->Hooks().matchmaker.Attach(matchmaker);
    SignIn();
    EXPECT_THAT(matchmaker.calls, ElementsAre("connect", "monitor 2"));

    matchmaker.calls.clear();
    // From here on P1 is opened and closed and the user signs out and in, yet the list may hold
    // only one leave and one disconnect, with no connect, monitor or join.
    Dispatcher::Dispatch(ActionTypes::SetPrivateMode, true);
    Open("P1");
    Dispatcher::Dispatch(ActionTypes::CloseProject);
    SignOut();
    SignIn();
    EXPECT_THAT(matchmaker.calls, ElementsAre("leave", "disconnect"));

    matchmaker.calls.clear();
    // The user is still signed in, so ending private mode has to connect and watch both rooms at
    // once, without another sign-in.
    Dispatcher::Dispatch(ActionTypes::SetPrivateMode, false);
    EXPECT_THAT(matchmaker.calls, ElementsAre("connect", "monitor 2"));
}

TEST_F(StoreActions, APauseDisconnectsAndResumingRejoinsTheOpenProjectsRoom) {
    RecordingMatchmaker matchmaker;
    Launch();
    hooks += store->Hooks().matchmaker.Attach(matchmaker);
    SignIn();
    Open("P1");
    // Rooms are joined by the server's project id and not by the plain "P1", so the expected entry
    // is built from the open project.
    const std::string room = store->projectStateData().activeProject->serverProjectId();
    // Drops the calls from signing in and opening, leaving just those caused by the pause and the
    // return.
    matchmaker.calls.clear();
    platform.events->pauseChanged.Raise(true);
    platform.events->pauseChanged.Raise(false);
    // The order counts: the connection must exist before rooms are watched or joined, and the open
    // project's room is entered again last.
    EXPECT_THAT(matchmaker.calls, ElementsAre("disconnect", "connect", "monitor 2", "join " + room));
}

TEST_F(StoreActions, AnUnusableMatchmakerLeavesSignInWithoutCollaboration) {
    RecordingMatchmaker matchmaker;
    matchmaker.unusable = true;
    Launch({Link("P2")});
    hooks += store->Hooks().matchmaker.Attach(matchmaker);
    SignIn();
    EXPECT_EQ(Session().loggedState, LoginState::LoggedIn);
    // The colours come from the static palette and so must be there although the connection
    // failed.
    EXPECT_EQ(store->stateData().colorPalette.size(), IMatchmakerManager::Palette().size());
    EXPECT_TRUE(log.Contains("Collaboration is not available"));
    ASSERT_TRUE(WaitForProject("P2"));
    // The project opens whole, its annotations asked for, without a room to join.
    EXPECT_TRUE(StepUntil([&] { return store->stateData().toolbarsEnabled; }));
    // JoinRoom throws as well in this state, so opening P2 must not let that exception get away
    // either.
    EXPECT_FALSE(log.Contains("Unhandled exception"));
}

TEST_F(StoreActions, ALinkWaitsOnlyWhileTheRoomListIsConnecting) {
    RecordingMatchmaker matchmaker;
    matchmaker.lobbyConnecting = true;
    Launch({Link("P2")});
    hooks += store->Hooks().matchmaker.Attach(matchmaker);
    SignIn();
    // Signed in for ten more frames, the link still has to wait because the lobby reports that it
    // is connecting.
    Step(10);
    EXPECT_EQ(OpenProjectId(), "");
    // Cleared before the event is raised, so a store that asks while handling the event finds the
    // connecting over. No frame is stepped afterwards, so P2 must open within the event.
    matchmaker.lobbyConnecting = false;
    matchmaker.OnLobbyConnectionStatusChanged.Raise({MultiplayerConnectionStatus::Connected});
    EXPECT_EQ(OpenProjectId(), "P2");
}

} // namespace
} // namespace Quarn

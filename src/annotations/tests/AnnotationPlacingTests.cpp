#include "annotations/tests/AnnotationScreens.h"
#include "engine/input/SdlInput.h"
#include "engine/widgets/controls/TextField.h"

#include <SDL_events.h>

// Placing a new topic's marker with a tap, dragging it, moving one's own topic, and what a tap on a marker blocks.

namespace Quarn {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

TEST_F(AnnotationScreens, ATapOnTheModelPinsANewTopicToTheObjectHit) {
    OpenCloudProject();
    ASSERT_TRUE(StepUntil([&] { return rig.Built().size() == 1; }));
    actions.Clear();
    user.Click(Button()->ScreenRect().Center());
    Step(5);
    // With nothing selected the status line says what a tap does, until a topic is being placed.
    EXPECT_THAT(Instructions(), ElementsAre(Annotations3DUIController::k_PlaceText));
    SceneObject& box = *rig.Built().front();
    const Vec3 onBox = box.Position();
    markers->OnModelTapped(Vec2(rig.camera.WorldToScreen(onBox)));
    Step(2);
    ASSERT_TRUE(panel->IsCreatingTopic());
    EXPECT_THAT(Instructions(), ElementsAre(Annotations3DUIController::k_PlaceText, "clear"));
    // An emptied field and Enter make no request.
    user.TypeInto("Footer/Input", "");
    user.HitKey(Key::Enter);
    user.TypeInto("Footer/Input", "<b>Hi</b>");
    user.HitKey(Key::Enter);
    ASSERT_TRUE(StepUntil([&] { return store->annotationData().topics.size() == 1; }));

    const auto put = services.calls.Received("PUT ");
    ASSERT_EQ(put.size(), 1);
    EXPECT_EQ(put[0].headers.at("authorization"), "tok-ada");
    const auto body = nlohmann::json::parse(put[0].request);
    EXPECT_EQ(body["Title"], "New Topic!");
    EXPECT_EQ(body["InitialComment"], "<b>Hi</b>");
    EXPECT_EQ(body["SyncObjectId"], "box");
    EXPECT_EQ(body["SourceId"], "S");
    // The marker is stored facing the camera that placed it, and the view relative to that.
    const auto& world = body["WorldTransform"];
    const Vec3 point(world["Position"]["X"], world["Position"]["Y"], world["Position"]["Z"]);
    const Quat facing(world["Rotation"]["W"], world["Rotation"]["X"], world["Rotation"]["Y"], world["Rotation"]["Z"]);
    const Vec3 eye = rig.camera.Owner().Position();
    EXPECT_GT(glm::dot(facing * Vec3(0, 0, 1), Normalized(eye - point)), 0.9999f);
    const auto& view = body["CameraTransform"]["Position"];
    EXPECT_LT(glm::distance(point + facing * Vec3(view["X"], view["Y"], view["Z"]), eye), 1e-3f);

    // The new topic is selected, and its marker stands on the box.
    ASSERT_TRUE(StepUntil([&] { return panel->TopicId().has_value() && !markers->Markers().empty(); }));
    Step(3);
    const auto& marker = markers->Markers().begin()->second;
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->IsBound());
    EXPECT_LT(glm::distance(marker->Owner().Position(), onBox), 1.0f);
    EXPECT_TRUE(marker->IsSelected());

    // With nothing selected, a tap on the marker selects its topic rather than starting another.
    AnnotationUIData none = store->externalToolStateData().annotationUIData;
    const std::int64_t topicId = *none.selectedTopic;
    none.selectedTopic.reset();
    Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, none);
    Step(2);
    EXPECT_FALSE(marker->IsSelected());
    markers->OnModelTapped(Vec2(
        rig.camera.WorldToScreen((marker->Owner().Position() + marker->GetTopMiddleVertexWorldPosition()) / 2.0f)));
    Step(2);
    EXPECT_EQ(store->externalToolStateData().annotationUIData.selectedTopic, topicId);
    EXPECT_FALSE(panel->IsCreatingTopic());
}

TEST_F(AnnotationScreens, ANewTopicsMarkerStandsBeforeTheFeedBringsItsRow) {
    services.annotations.SetPollHold(200ms);
    OpenWithTheList();
    // The poll under way ends; the next one waits.
    HoldTheFeed();
    WriteNewTopic("<b>Hi</b>");
    ASSERT_TRUE(StepUntil([&] { return !markers->Markers().empty(); }));
    EXPECT_TRUE(list->Rows().empty());
    EXPECT_TRUE(store->annotationData().topics.empty());

    services.calls.Restore();
    ASSERT_TRUE(StepUntil([&] { return list->Rows().size() == 1; }));
    EXPECT_THAT(Rows(), ElementsAre("Ada | <b>Hi</b> | "));
    EXPECT_EQ(markers->Markers().size(), 1);
    ASSERT_TRUE(StepUntil([&] { return panel->Owner().IsActive(); }));
    EXPECT_EQ(user.TextOf("Topic Panel/Comment"), "<b>Hi</b>");
}

TEST_F(AnnotationScreens, ACommentGrowsWithItsLinesAndKeepsThemAndEnterSendsIt) {
    OpenWithTheList();
    markers->OnModelTapped(Vec2(rig.camera.WorldToScreen(rig.Built().front()->Position())));
    Step(2);
    user.Click("Footer/Input");
    const float oneLine = user.Find("Footer/Input").Size().y;
    user.Type("Gutter on the north side");
    user.PressKey(Key::LeftShift);
    user.HitKey(Key::Enter);
    user.ReleaseKey(Key::LeftShift);
    user.Type("leaks after rain, and the downpipe beside the door is blocked by leaves");
    // The break and the wrap each add a line of 20 units.
    EXPECT_GE(user.Find("Footer/Input").Size().y, oneLine + 40);
    user.HitKey(Key::Enter);

    const std::string written =
        "Gutter on the north side\nleaks after rain, and the downpipe beside the door is blocked by leaves";
    ASSERT_TRUE(StepUntil([&] { return list->Rows().size() == 1; }));
    ASSERT_TRUE(StepUntil([&] { return panel->Owner().IsActive(); }));
    EXPECT_EQ(user.TextOf("Topic Panel/Comment"), written);
}

TEST_F(AnnotationScreens, ANewTopicsPanelStandsOnTheScreenAtOnceAndItsFieldTakesAClickOnItsTopRow) {
    OpenWithTheList();
    // As the window reports them: the mouse in whole pixels from the top; text once a field holds the keyboard.
    const IVec2 screen = scene.System<RenderSettings>().screenSize;
    const auto send = [&](const SDL_Event& event) {
        user.Send(TranslateSdlEvent(event, {.points = Vec2(screen), .pixels = Vec2(screen)}).value());
    };
    const auto click = [&](Vec2 at) {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            send({.button = {.type = type, .button = SDL_BUTTON_LEFT, .clicks = 1, .x = int(at.x), .y = int(at.y)}});
    };

    // A marker high on the screen: its panel is pushed down below the top bar from the frame it opens in.
    panel->offset = Vec2(0, static_cast<float>(screen.y));
    const Vec2 onBox(rig.camera.WorldToScreen(rig.Built().front()->Position()));
    click({onBox.x, static_cast<float>(screen.y) - onBox.y});
    ASSERT_TRUE(panel->IsCreatingTopic());
    const Widget& window = panel->GetWidget();
    const Rect opened = window.ScreenRect();
    EXPECT_LT(opened.max.y, static_cast<float>(screen.y) - ShellMetrics::k_Clearance + 1);
    Step(3);
    EXPECT_EQ(window.ScreenRect(), opened);

    // The field's topmost row of pixels, which the panel held below the bar puts right under a whole pixel's edge.
    const Rect field = user.Find("Footer/Input").ScreenRect();
    ASSERT_EQ(field.max.y, std::round(field.max.y));
    click({field.Center().x, static_cast<float>(screen.y) - field.max.y});
    ASSERT_TRUE(user.Get<TextField>("Footer/Input").HasFocus());
    SDL_Event typed{.text = {.type = SDL_TEXTINPUT}};
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "Check the glazing");
    send(typed);
    send({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_RETURN, .sym = SDLK_RETURN}}});
    ASSERT_TRUE(StepUntil([&] { return services.calls.Count("PUT ") == 1; }));
    EXPECT_EQ(nlohmann::json::parse(services.calls.Received("PUT ").front().request)["InitialComment"],
              "Check the glazing");
}

TEST_F(AnnotationScreens, ATapOnTheModelWhileANewTopicIsWrittenGivesItUp) {
    OpenWithTheList();
    const Vec2 onBox = Vec2(rig.camera.WorldToScreen(rig.Built().front()->Position()));
    markers->OnModelTapped(onBox);
    Step(2);
    ASSERT_TRUE(panel->IsCreatingTopic());
    user.TypeInto("Footer/Input", "Half a thought");
    services.calls.ForgetReceived();

    markers->OnModelTapped(onBox);
    Step(2);
    EXPECT_FALSE(panel->IsCreatingTopic());
    EXPECT_FALSE(panel->Owner().IsActive());
    EXPECT_TRUE(markers->Markers().empty());
    Step(30);
    EXPECT_TRUE(services.calls.Received("PUT ").empty()) << "nothing is saved";
    // The next tap starts a new topic again.
    markers->OnModelTapped(onBox);
    Step(2);
    EXPECT_TRUE(panel->IsCreatingTopic());
}

TEST_F(AnnotationScreens, DraggingANewTopicsMarkerMovesItAndWhereItIsSaved) {
    OpenWithTheList();
    SceneObject& box = *rig.Built().front();
    const Vec3 first = box.Position();
    EXPECT_EQ(markers->PadRect(), std::nullopt);
    markers->OnModelTapped(Vec2(rig.camera.WorldToScreen(first)));
    Step(2);
    ASSERT_TRUE(panel->IsCreatingTopic());
    // The object under the new topic is outlined.
    const auto outlined = [&] {
        const auto& renderers = AnnotationsOutlineGlobalSettings::renderers();
        return AnnotationsOutlineGlobalSettings::ShouldDraw() && renderers && !renderers->empty() &&
               std::ranges::all_of(*renderers,
                                   [&](const auto& visual) { return visual && visual->Owner().IsWithin(box); });
    };
    EXPECT_TRUE(outlined());
    const std::optional<Rect> pad = markers->PadRect();
    ASSERT_TRUE(pad);
    EXPECT_GE(pad->Width(), 44);
    // The panel hangs above the marker's badge.
    EXPECT_GT(panel->GetWidget().ScreenRect().min.y, pad->min.y);

    // A drag that starts off the pad moves nothing.
    actions.Clear();
    markers->BeginDrag(pad->max + Vec2(50));
    EXPECT_FALSE(markers->IsDragging());

    const Vec2 second = Vec2(rig.camera.WorldToScreen(first)) + Vec2(-6, -4);
    markers->BeginDrag(pad->Center());
    ASSERT_TRUE(markers->IsDragging());
    EXPECT_FALSE(panel->Owner().IsActive());
    markers->Drag(second);
    Step(1);
    markers->EndDrag(second);
    Step(1);
    EXPECT_FALSE(markers->IsDragging());
    EXPECT_TRUE(panel->Owner().IsActive());
    EXPECT_THAT(actions.Types(),
                testing::IsSupersetOf({ActionTypes::BeginDrag, ActionTypes::OnDrag, ActionTypes::EndDrag}));
    for (const Payload& payload : actions.payloads) {
        if (payload.ActionType == ActionTypes::OnDrag) {
            EXPECT_EQ(Vec2(payload.As<DragStateData>().position), second);
        }
    }

    // What was typed stays, and the topic is saved where the marker was dropped.
    user.TypeInto("Footer/Input", "Moved");
    user.HitKey(Key::Enter);
    ASSERT_TRUE(StepUntil([&] { return store->annotationData().topics.size() == 1; }));
    const TopicPtr& topic = store->annotationData().topics[0];
    ASSERT_TRUE(topic->WorldTransform && topic->WorldTransform->Position);
    const AnnotationPosition& position = *topic->WorldTransform->Position;
    const Vec3 saved{position.X, position.Y, position.Z};
    const Vec3 onScreen = rig.camera.WorldToScreen(markers->Owner().PointToWorld(saved));
    EXPECT_LT(glm::distance(Vec2(onScreen), second), 2.0f);
    EXPECT_GT(glm::distance(Vec2(onScreen), Vec2(rig.camera.WorldToScreen(first))), 4.0f);
    EXPECT_EQ(topic->SyncObjectId, "box");

    // The new topic is selected, and its bound object stays outlined until the selection is cleared.
    ASSERT_TRUE(StepUntil([&] { return panel->TopicId().has_value() && !markers->Markers().empty(); }));
    Step(3);
    ASSERT_TRUE(markers->Markers().begin()->second->IsBound());
    EXPECT_TRUE(outlined());
    AnnotationUIData none = store->externalToolStateData().annotationUIData;
    none.selectedTopic.reset();
    Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, none);
    Step(2);
    EXPECT_FALSE(AnnotationsOutlineGlobalSettings::ShouldDraw());
}

TEST_F(AnnotationScreens, MovingOnesOwnTopicSavesOnlyItsNewPlaceWhenTheTextIsUnchanged) {
    services.annotations.SetPollHold(200ms);
    // Its view is where the camera starts, so that going there on Edit keeps the box in sight.
    OpenOwnTopicOnTheBox();
    if (HasFatalFailure())
        return;
    const std::int64_t topicId = markers->Markers().begin()->first;
    user.Click("Topic Header/Menu");
    Step(1);
    user.Click("Topic Menu/Edit");
    Step(2);
    ASSERT_TRUE(panel->IsMoving());
    // Nothing moved and nothing typed: nothing to save.
    EXPECT_FALSE(panel->IsSendEnabled());
    const std::optional<Rect> pad = markers->PadRect();
    ASSERT_TRUE(pad);

    const Vec2 onBox = Vec2(rig.camera.WorldToScreen(rig.Built().front()->Position()));
    markers->BeginDrag(pad->Center());
    markers->Drag(onBox);
    Step(1);
    markers->EndDrag(onBox);
    Step(1);
    EXPECT_TRUE(panel->IsSendEnabled());
    // The feed is late with the change.
    HoldTheFeed();
    services.calls.ForgetReceived();
    user.TypeInto("Footer/Input", "Door swing");
    user.HitKey(Key::Enter);
    ASSERT_TRUE(StepUntil([&] { return !services.calls.Received("POST ").empty(); }));
    Step(5);
    const auto posts = services.calls.Received("POST ");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_THAT(posts[0].method, testing::EndsWith("/topics/" + std::to_string(topicId)));
    const auto body = nlohmann::json::parse(posts[0].request);
    EXPECT_EQ(body["SyncObjectId"], "box");
    const Vec3 saved{body["WorldTransform"]["Position"]["X"].get<float>(),
                     body["WorldTransform"]["Position"]["Y"].get<float>(),
                     body["WorldTransform"]["Position"]["Z"].get<float>()};
    EXPECT_LT(glm::distance(Vec2(rig.camera.WorldToScreen(markers->Owner().PointToWorld(saved))), onBox), 2.0f);
    EXPECT_FALSE(panel->IsMoving());
    const AnnotationsIndicatorController& marker = *markers->Markers().begin()->second;
    EXPECT_TRUE(marker.Owner().IsActive());
    // The marker stands where it was saved before the feed brings the change.
    ASSERT_TRUE(StepUntil([&] { return glm::distance(marker.MarkerFrame().position, saved) < 1e-4f; }));
    EXPECT_GT(glm::distance(AnnotationPose::PositionOf(store->annotationData().topics[0]->WorldTransform), saved),
              1e-3f);
    services.calls.Restore();
}

/// The managers of `real`, whose topic edits fail at once, inside the action that asks for them, as a request refused
/// before it is sent does.
class EditsFailAtOnce final : public IAnnotationsManagerFactory {
public:
    explicit EditsFailAtOnce(IAnnotationsManagerFactory& real) : m_Real(real) {}

    std::unique_ptr<IAnnotationsManager> CreateAnnotationsManager(AnnotationsSetup setup) override {
        return std::make_unique<Manager>(m_Real.CreateAnnotationsManager(std::move(setup)));
    }

private:
    struct Manager final : IAnnotationsManager {
        explicit Manager(std::unique_ptr<IAnnotationsManager> real) : real(std::move(real)) {}
        void CreateAnnotationTopic(const CreateAnnotationTopicData& data) override {
            real->CreateAnnotationTopic(data);
        }
        void EditAnnotationTopic(const EditAnnotationTopicData& data) override {
            if (data.OnError)
                data.OnError();
        }
        void ResolveAnnotationTopic(const ResolveAnnotationTopicData& data) override {
            real->ResolveAnnotationTopic(data);
        }
        void UnresolveAnnotationTopic(const UnresolveAnnotationTopicData& data) override {
            real->UnresolveAnnotationTopic(data);
        }
        void DeleteAnnotationTopic(const DeleteAnnotationTopicData& data) override {
            real->DeleteAnnotationTopic(data);
        }
        void CreateAnnotationComment(const CreateAnnotationCommentData& data) override {
            real->CreateAnnotationComment(data);
        }
        void EditAnnotationComment(const EditAnnotationCommentData& data) override {
            real->EditAnnotationComment(data);
        }
        void DeleteAnnotationComment(const DeleteAnnotationCommentData& data) override {
            real->DeleteAnnotationComment(data);
        }
        void Dispose() override { real->Dispose(); }

        std::unique_ptr<IAnnotationsManager> real;
    };

    IAnnotationsManagerFactory& m_Real;
};

TEST_F(AnnotationScreens, AMoveWhoseSaveFailsAtOnceWarnsAFrameLaterAndTheSendEnds) {
    EditsFailAtOnce failing(annotations);
    factory = &failing;
    OpenOwnTopicOnTheBox();
    if (HasFatalFailure())
        return;
    user.Click("Topic Header/Menu");
    Step(1);
    user.Click("Topic Menu/Edit");
    Step(2);
    ASSERT_TRUE(panel->IsMoving());
    const std::optional<Rect> pad = markers->PadRect();
    ASSERT_TRUE(pad);
    const Vec2 onBox = Vec2(rig.camera.WorldToScreen(rig.Built().front()->Position()));
    user.Drag(pad->Center(), onBox);
    Step(1);
    ASSERT_TRUE(panel->IsSendEnabled());

    user.TypeInto("Footer/Input", "Door swing, wider");
    user.HitKey(Key::Enter);
    Step(3);

    const auto warnings = StatusesOfType(StatusMessageType::Warning);
    EXPECT_THAT(warnings, testing::ElementsAre(AnnotationPanelUIController::k_ErrorText));
    EXPECT_FALSE(log.Contains("Cannot dispatch while dispatching"));
    // The send went on to its end: the comment's edit left too, and the line is empty again.
    EXPECT_TRUE(StepUntil([&] { return services.calls.Received("POST /api/comments/").size() == 1; }));
    EXPECT_FALSE(panel->IsMoving());
    EXPECT_EQ(panel->CurrentState(), AnnotationPanelUIController::State::ReadyToReply);
    EXPECT_EQ(markers->CurrentState(), Annotations3DUIController::State::TopicSelected);
}

TEST_F(AnnotationScreens, LeavingTheViewWhileEditingSavesTheNewViewAndKeepsThePlace) {
    OpenOwnTopicOnTheBox();
    if (HasFatalFailure())
        return;
    const AnnotationsIndicatorController& marker = *markers->Markers().begin()->second;
    const Topic before = *marker.topic();
    user.Click("Topic Header/Menu");
    Step(1);
    user.Click("Topic Menu/Edit");
    // Editing flies to the topic's view; being there changes nothing.
    Step(120);
    ASSERT_TRUE(panel->IsMoving());
    EXPECT_FALSE(panel->IsSendEnabled());

    // The camera goes elsewhere: the view is now a change to save.
    FreeFlyCamera& flyer = rig.camera.Owner().Get<FreeFlyCamera>();
    const Vec3 elsewhere = rig.camera.Owner().Position() + Vec3(3, 1, 0);
    flyer.SetMovePosition(elsewhere, rig.camera.Owner().Rotation());
    ASSERT_TRUE(StepUntil([&] { return panel->IsSendEnabled(); }));
    Step(120);
    services.calls.ForgetReceived();
    user.TypeInto("Footer/Input", "Door swing");
    user.HitKey(Key::Enter);
    ASSERT_TRUE(StepUntil([&] { return !services.calls.Received("POST ").empty(); }));
    const auto body = nlohmann::json::parse(services.calls.Received("POST ")[0].request);
    // The marker's place stays as it was stored; the view is the camera's, relative to the marker.
    const auto component = [&](const char* transform, const char* part, const char* axis) {
        return body[transform][part][axis].get<float>();
    };
    EXPECT_NEAR(component("WorldTransform", "Position", "X"), AnnotationPose::PositionOf(before.WorldTransform).x,
                1e-4f);
    EXPECT_NEAR(component("WorldTransform", "Position", "Y"), AnnotationPose::PositionOf(before.WorldTransform).y,
                1e-4f);
    const Vec3 storedView{component("CameraTransform", "Position", "X"), component("CameraTransform", "Position", "Y"),
                          component("CameraTransform", "Position", "Z")};
    EXPECT_GT(glm::distance(storedView, Vec3(0, 1, -10)), 1.0f) << "the view moved with the camera";
    Step(5);
    EXPECT_FALSE(panel->IsMoving());
}

TEST_F(AnnotationScreens, SelectingAMarkerBlocksBothTeleportsForHalfASecond) {
    scene.System<Input>().Actions().Load(R"({"Navigation": {"enabled": true, "actions": {
        "Teleport Action": {"bindings": [{"control": "Mouse/Left"}]},
        "TouchTeleport Action": {"bindings": [{"control": "Touch/Press"}]}}}})");
    InputAction& mouse = scene.System<Input>().Actions().Find("Navigation/Teleport Action");
    InputAction& touch = scene.System<Input>().Actions().Find("Navigation/TouchTeleport Action");
    Seed("ben", {{"ben", "Canopy", clock->UtcNow() - 1h}});
    OpenCloudProject();
    user.Click(Button()->ScreenRect().Center());
    ASSERT_TRUE(StepUntil([&] { return markers->Markers().size() == 1; }));
    Step(2);
    const auto& marker = markers->Markers().begin()->second;
    ASSERT_TRUE(marker);
    // On the badge, half way up.
    const Vec3 onScreen =
        rig.camera.WorldToScreen((marker->Owner().Position() + marker->GetTopMiddleVertexWorldPosition()) / 2.0f);
    ASSERT_GT(onScreen.z, 0);
    ASSERT_TRUE(mouse.IsEnabled() && touch.IsEnabled());
    // Beside the badge the ray meets no marker.
    EXPECT_FALSE(markers->PickMarker(rig.camera.ScreenRay(Vec2(onScreen) + Vec2(300, 0))));
    EXPECT_EQ(markers->PickMarker(rig.camera.ScreenRay(Vec2(onScreen))), marker->topic()->Id);

    markers->OnModelTapped(Vec2(onScreen));
    EXPECT_FALSE(mouse.IsEnabled());
    EXPECT_FALSE(touch.IsEnabled());
    Step(2);
    EXPECT_EQ(store->externalToolStateData().annotationUIData.selectedTopic, marker->topic()->Id);
    Step(20);
    EXPECT_FALSE(mouse.IsEnabled());
    Step(15);
    EXPECT_TRUE(mouse.IsEnabled());
    EXPECT_TRUE(touch.IsEnabled());

    // A single tap lets the selected topic go, on its own marker too; a double tap on a marker selects it and asks for
    // its view; a single tap beside it lets it go.
    markers->OnModelTapped(Vec2(onScreen));
    Step(2);
    EXPECT_FALSE(store->externalToolStateData().annotationUIData.selectedTopic);
    Step(40);
    const AnnotationUIData before = store->externalToolStateData().annotationUIData;
    markers->OnModelTapped(Vec2(onScreen));
    Step(5);
    markers->OnModelTapped(Vec2(onScreen));
    Step(2);
    EXPECT_EQ(store->externalToolStateData().annotationUIData.selectedTopic, marker->topic()->Id);
    EXPECT_EQ(store->externalToolStateData().annotationUIData.gotoViewTopic(), marker->topic()->Id);
    EXPECT_TRUE(store->externalToolStateData().annotationUIData.hasGotoViewTopicChanged(before));
    Step(40);
    markers->OnModelTapped(Vec2(onScreen) + Vec2(300, 0));
    Step(2);
    EXPECT_FALSE(store->externalToolStateData().annotationUIData.selectedTopic);
}

} // namespace
} // namespace Quarn

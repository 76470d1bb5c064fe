#include "annotations/AnnotationsManagerFactory.h"
#include "annotations/client/AnnotationClient.h"
#include "annotations/markers/AnnotationPose.h"
#include "annotations/markers/Annotations3DUIController.h"
#include "annotations/markers/AnnotationsIndicatorController.h"
#include "annotations/outline/AnnotationsOutlineGlobalSettings.h"
#include "annotations/ui/AnnotationListItemUIController.h"
#include "annotations/ui/AnnotationPanelUIController.h"
#include "annotations/ui/AnnotationUIController.h"
#include "app/shell/tests/ShellFixture.h"
#include "app/state/AnnotationsUtils.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshVisual.h"
#include "engine/widgets/controls/DropDown.h"
#include "navigation/camera/FreeFlyCamera.h"

#include <nlohmann/json.hpp>

namespace Quarn {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

/// The annotations dialog on the real shell and store, with the annotation service of the local services.
class AnnotationScreens : public ShellFixture {
protected:
    static constexpr const char* k_Project = "Tower-id";

    void Seed(const std::string& authorId, std::vector<SeedComment> comments, int stage = 0) {
        services.annotations.Seed({.serverId = std::string(AnnotationsUtils::k_CloudServerId),
                                   .projectId = k_Project,
                                   .authorId = authorId,
                                   .created = clock->UtcNow() - 2h,
                                   .stage = stage,
                                   .comments = std::move(comments)});
    }

    void OpenCloudProject() {
        AddProject("Tower", HostKind::Cloud, 72h);
        Launch();
        hooks += store->Hooks().annotations.Attach(annotations);
        list = AnnotationUIController::Build(shell, clock);
        panel = AnnotationPanelUIController::Build(shell, clock);
        FreeFlyCamera& flyer = rig.camera.Owner().Add<FreeFlyCamera>(rig.modelRoot);
        markers = Annotations3DUIController::Build(rig.modelRoot, flyer, *panel);
        SignIn();
        ClickRow("Tower");
        ASSERT_TRUE(StepUntil([&] { return store->stateData().toolbarsEnabled; }));
        ASSERT_TRUE(StepUntil([&] { return !store->annotationData().comments.IsMissing(); }));
        Step(5);
    }

    Widget* Button() const { return shell.FindButton(ButtonSlot::Annotations); }

    /// Each row as "name | comment | replies".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const AnnotationListItemUIController* row : list->Rows())
            rows.push_back(row->UserText() + " | " + row->CommentText() + " | " + row->ReplyText());
        return rows;
    }

    AnnotationsManagerFactory annotations{platform.http, DelayThrough(scene.MainThread())};
    /// Opens the dialog and the panel of the first listed topic.
    void OpenFirstTopic() {
        user.Click(Button()->ScreenRect().Center());
        Step(5);
        ASSERT_FALSE(list->Rows().empty());
        user.Click(list->Rows()[0]->GetWidget().ScreenRect().Center());
        Step(5);
        ASSERT_TRUE(panel->Owner().IsActive());
    }

    int Count(const std::string& call) const { return services.calls.Count(call); }

    /// The instructions put up on the status line, and "clear" for each clearing, in order.
    std::vector<std::string> Instructions() const {
        std::vector<std::string> lines;
        for (const Payload& payload : actions.payloads) {
            if (payload.ActionType == ActionTypes::ClearStatus)
                lines.push_back("clear");
            else if (payload.ActionType == ActionTypes::SetStatusWithType &&
                     payload.As<StatusMessageData>().type == StatusMessageType::Instruction)
                lines.push_back(payload.As<StatusMessageData>().text);
        }
        return lines;
    }

    Handle<AnnotationUIController> list;
    Handle<AnnotationPanelUIController> panel;
    /// One topic of ada's on the box, its view where the camera starts, opened with its marker standing.
    void OpenOwnTopicOnTheBox() {
        services.annotations.Seed({.serverId = std::string(AnnotationsUtils::k_CloudServerId),
                                   .projectId = k_Project,
                                   .authorId = "ada",
                                   .created = clock->UtcNow() - 2h,
                                   .cameraPosition = {0, 1, -10},
                                   .comments = {{"ada", "Door swing", clock->UtcNow() - 1h}}});
        OpenCloudProject();
        ASSERT_TRUE(StepUntil([&] { return rig.Built().size() == 1; }));
        OpenFirstTopic();
        ASSERT_TRUE(StepUntil([&] { return markers->Markers().size() == 1; }));
    }

    Handle<Annotations3DUIController> markers;
};

TEST_F(AnnotationScreens, ListsTheTopicsOfACloudProjectAndFollowsTheirChanges) {
    Seed("ben", {{"ben", "Canopy too low", clock->UtcNow() - 2h},
                 {"ada", "Agreed", clock->UtcNow() - 1h},
                 {"chen", "Fixed", clock->UtcNow() - 30min}});
    Seed("", {{"", "<b>Hi</b>", clock->UtcNow() - 90min}});
    Seed("dalia", {{"dalia", "Sill heights", clock->UtcNow() - 3h}}, 2);
    OpenCloudProject();
    ASSERT_NE(Button(), nullptr);
    EXPECT_TRUE(Button()->Owner().IsActive());

    user.Click(Button()->ScreenRect().Center());
    Step(5);
    ASSERT_EQ(store->stateData().activeDialog, DialogType::AnnotationTool);
    EXPECT_EQ(store->externalToolStateData().annotationUIData.toolState, AnnotationUIData::ToolState::On);
    // Newest activity first; the resolved topic only under Resolved; text is shown as typed.
    EXPECT_THAT(Rows(), ElementsAre("Ben | Canopy too low | 2 replies", "N/A | <b>Hi</b> | "));

    list->Owner().FindDescendant("Filter")->Get<DropDown>().SetValue(2);
    Step(3);
    EXPECT_THAT(Rows(), ElementsAre("Dalia | Sill heights | "));
    EXPECT_EQ(store->externalToolStateData().annotationUIData.filterIndex,
              AnnotationUIData::FilterType::ResolvedComments);

    // Another user's reply reaches the list through the feed.
    list->Owner().FindDescendant("Filter")->Get<DropDown>().SetValue(0);
    AnnotationClient other(services.web.Address(), std::string(AnnotationsUtils::k_CloudServerId), k_Project,
                           platform.http, DelayThrough(scene.MainThread()));
    other.Token = services.accounts.IssueToken("chen");
    const std::int64_t topicId = store->annotationData().topics[1]->Id;
    other.CreateTopicComment(topicId, {.Comment = "Seen"});
    ASSERT_TRUE(StepUntil([&] { return Rows().size() == 2 && Rows()[0].starts_with("N/A"); }));
    EXPECT_EQ(Rows()[0], "N/A | <b>Hi</b> | 1 reply");

    // Selecting a row, and losing the selection when the topic goes.
    user.Click(list->Rows()[0]->GetWidget().ScreenRect().Center());
    Step(3);
    EXPECT_EQ(store->externalToolStateData().annotationUIData.selectedTopic, topicId);
    other.RemoveTopic(topicId);
    ASSERT_TRUE(StepUntil([&] { return Rows().size() == 1; }));
    Step(3);
    EXPECT_EQ(store->externalToolStateData().annotationUIData.selectedTopic, std::nullopt);
}

TEST_F(AnnotationScreens, ClosingTheProjectMidPollSendsNoMoreAndEmptiesTheRecord) {
    OpenCloudProject();
    const auto polls = [&] {
        return services.calls.Count(
            "GET /api/servers/ffffffff-ffff-ffff-ffff-ffffffffffff/projects/Tower-id/notifications/lp");
    };
    ASSERT_TRUE(StepUntil([&] { return polls() >= 2; }));
    Dispatcher::Dispatch(ActionTypes::CloseProject);
    Step(5);
    EXPECT_TRUE(store->annotationData().topics.IsMissing());
    const int after = polls();
    const auto end = std::chrono::steady_clock::now() + 700ms;
    while (std::chrono::steady_clock::now() < end)
        Step();
    EXPECT_EQ(polls(), after);
}

TEST_F(AnnotationScreens, ThePanelRepliesEditsByIdAndSendsOnlyWhatSendWould) {
    const DateTime start = clock->UtcNow() - 5h;
    Seed("ada", {{"ada", "Canopy", start},
                 {"ada", "reply 1", start + 1h},
                 {"ada", "reply 2", start + 2h},
                 {"ada", "reply 3", start + 3h}});
    OpenCloudProject();
    OpenFirstTopic();
    EXPECT_EQ(panel->CurrentState(), AnnotationPanelUIController::State::ReadyToReply);
    EXPECT_EQ(user.TextOf("Topic Panel/More Replies/Caption"), "2 more replies");
    EXPECT_EQ(user.TextOf("Topic Panel/Comment"), "Canopy");
    const std::int64_t topicId = *panel->TopicId();
    const auto comments = store->annotationData().comments;
    const std::int64_t reply1 = comments[1]->Id;
    const std::int64_t reply2 = comments[2]->Id;
    const std::int64_t reply3 = comments[3]->Id;
    const std::string row3 = "Reply " + std::to_string(reply3);

    user.TypeInto("Footer/Input", "<b>Hi</b>");
    EXPECT_EQ(panel->CurrentState(), AnnotationPanelUIController::State::Replying);
    user.HitKey(Key::Enter);
    EXPECT_EQ(panel->CurrentState(), AnnotationPanelUIController::State::ReadyToReply);
    const std::string put = "PUT /api/topics/" + std::to_string(topicId) + "/comments";
    ASSERT_TRUE(StepUntil([&] { return store->annotationData().comments.size() == 5; }));
    EXPECT_EQ(Count(put), 1);
    EXPECT_THAT(services.calls.Received(put)[0].request, testing::HasSubstr(R"("<b>Hi</b>")"));
    // Shown as typed, never as markup.
    EXPECT_EQ(user.TextOf("Reply " + std::to_string(store->annotationData().comments[4]->Id) + "/Text"), "<b>Hi</b>");

    // Reply 3 is edited, from its menu, while reply 1 goes away: the edit still reaches reply 3.
    user.Click("More Replies");
    Step(2);
    user.Click(row3 + "/Header/Menu");
    Step(2);
    ASSERT_TRUE(panel->IsFlyoutOpen());
    EXPECT_TRUE(user.IsShown("Topic Menu/Edit"));
    EXPECT_FALSE(user.IsShown("Topic Menu/Go To View"));
    user.Click("Topic Menu/Edit");
    Step(2);
    EXPECT_FALSE(panel->IsFlyoutOpen());
    EXPECT_EQ(panel->SelectedReplyId(), reply3);
    EXPECT_FALSE(panel->IsSendEnabled());
    AnnotationClient other(services.web.Address(), std::string(AnnotationsUtils::k_CloudServerId), k_Project,
                           platform.http, DelayThrough(scene.MainThread()));
    other.Token = services.accounts.IssueToken("ada");
    other.RemoveTopicComment(reply1);
    ASSERT_TRUE(StepUntil([&] { return store->annotationData().comments.size() == 4; }));
    EXPECT_EQ(panel->SelectedReplyId(), reply3);
    EXPECT_EQ(panel->CurrentState(), AnnotationPanelUIController::State::ReadyToEditReply);
    Step(2);
    user.TypeInto("Footer/Input", "reply 3, corrected");
    EXPECT_EQ(panel->CurrentState(), AnnotationPanelUIController::State::EditingReply);
    user.HitKey(Key::Enter);
    EXPECT_EQ(panel->CurrentState(), AnnotationPanelUIController::State::ReadyToReply);
    ASSERT_TRUE(StepUntil([&] { return Count("POST /api/comments/") == 1; }));
    EXPECT_EQ(services.calls.Received("POST /api/comments/")[0].method, "POST /api/comments/" + std::to_string(reply3));

    // An emptied or unchanged text sends nothing, by Enter or otherwise.
    ASSERT_TRUE(StepUntil([&] { return store->annotationData().comments[2]->Comment == "reply 3, corrected"; }));
    user.Click(row3 + "/Header/Menu");
    Step(1);
    user.Click("Topic Menu/Edit");
    Step(1);
    EXPECT_FALSE(panel->IsSendEnabled());
    user.TypeInto("Footer/Input", "");
    user.HitKey(Key::Enter);
    Step(10);
    EXPECT_EQ(Count("POST /api/comments/"), 1);
    EXPECT_EQ(Count(put), 1);
    user.Click("Footer/Buttons/Cancel");
    Step(2);
    EXPECT_EQ(panel->CurrentState(), AnnotationPanelUIController::State::ReadyToReply);

    // Deleting asks first, and deletes the comment that was asked about.
    user.Click("Reply " + std::to_string(reply2) + "/Header/Menu");
    Step(1);
    user.Click("Topic Menu/Delete");
    Step(2);
    EXPECT_EQ(user.TextOf("Confirmation/Question"), "Are you sure you want to delete your reply?");
    EXPECT_EQ(Count("DELETE /api/comments/"), 1);
    user.Click("Confirmation/Answers/Yes");
    ASSERT_TRUE(StepUntil([&] { return Count("DELETE /api/comments/") == 2; }));
    EXPECT_EQ(services.calls.Received("DELETE /api/comments/")[1].method,
              "DELETE /api/comments/" + std::to_string(reply2));

    // Resolving moves the topic from All to Resolved, and it may be re-opened from its menu there.
    ASSERT_TRUE(StepUntil([&] { return store->annotationData().comments.size() == 3; }));
    Step(3);
    user.Click("Topic Header/Resolve");
    ASSERT_TRUE(StepUntil([&] { return list->Rows().empty(); }));
    EXPECT_FALSE(panel->Owner().IsActive());
    list->Owner().FindDescendant("Filter")->Get<DropDown>().SetValue(2);
    Step(3);
    ASSERT_EQ(list->Rows().size(), 1);
    user.Click(list->Rows()[0]->GetWidget().ScreenRect().Center());
    Step(5);
    EXPECT_EQ(panel->CurrentState(), AnnotationPanelUIController::State::Resolved);
    EXPECT_FALSE(user.IsShown("Topic Panel/Footer"));
    user.Click("Topic Header/Menu");
    Step(1);
    EXPECT_FALSE(user.IsShown("Topic Menu/Edit"));
    user.Click("Topic Menu/Re-open");
    ASSERT_TRUE(StepUntil([&] { return Count("POST /api/topics/" + std::to_string(topicId) + "/unresolve") == 1; }));
}

TEST_F(AnnotationScreens, ANewTopicsFailedCreateReturnsToItsFirstCommentAndDeletingAsksFirst) {
    OpenCloudProject();
    user.Click(Button()->ScreenRect().Center());
    ASSERT_TRUE(StepUntil([&] { return rig.Built().size() == 1; }));
    Step(3);
    const Vec2 onBox = Vec2(rig.camera.WorldToScreen(rig.Built().front()->Position()));
    services.calls.Fail("PUT /api/servers/", {.status = 500, .times = 1});
    markers->OnModelTapped(onBox);
    Step(2);
    ASSERT_TRUE(panel->IsCreatingTopic());
    EXPECT_EQ(panel->CurrentState(), AnnotationPanelUIController::State::NewComment);
    EXPECT_EQ(user.TextOf("Footer/Buttons/Send/Caption"), "Comment");
    user.TypeInto("Footer/Input", "Crack in the slab");
    user.HitKey(Key::Enter);
    // No id yet: nothing to reply to.
    EXPECT_FALSE(panel->IsSendEnabled());
    ASSERT_TRUE(StepUntil([&] { return panel->CurrentState() == AnnotationPanelUIController::State::NewComment; }));
    EXPECT_TRUE(panel->IsCreatingTopic());
    EXPECT_TRUE(panel->IsSendEnabled());
    user.Click("Footer/Buttons/Send");
    ASSERT_TRUE(StepUntil([&] { return panel->TopicId() && panel->Owner().IsActive(); }));
    EXPECT_EQ(Count("PUT /api/servers/"), 2);
    EXPECT_EQ(user.TextOf("Topic Panel/Comment"), "Crack in the slab");

    // The author's own topic: its menu offers edit and delete; delete asks, and No keeps it.
    user.Click("Topic Header/Menu");
    Step(1);
    EXPECT_TRUE(user.IsShown("Topic Menu/Edit"));
    EXPECT_TRUE(user.IsShown("Topic Menu/Delete"));
    EXPECT_FALSE(user.IsShown("Topic Menu/Re-open"));
    user.Click("Topic Menu/Delete");
    Step(1);
    EXPECT_EQ(user.TextOf("Confirmation/Question"), "Are you sure you want to delete the comment thread?");
    user.Click("Confirmation/Answers/No");
    Step(1);
    EXPECT_EQ(Count("DELETE /api/topics/"), 0);
    user.Click("Topic Header/Menu");
    Step(1);
    user.Click("Topic Menu/Delete");
    Step(1);
    user.Click("Confirmation/Answers/Yes");
    ASSERT_TRUE(StepUntil([&] { return store->annotationData().topics.empty(); }));
    EXPECT_EQ(Count("DELETE /api/topics/"), 1);
    EXPECT_FALSE(panel->Owner().IsActive());
    EXPECT_FALSE(store->externalToolStateData().annotationUIData.selectedTopic);
}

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
    OpenCloudProject();
    ASSERT_TRUE(StepUntil([&] { return rig.Built().size() == 1; }));
    user.Click(Button()->ScreenRect().Center());
    Step(5);
    services.calls.Hold("GET /api/servers/" + std::string(AnnotationsUtils::k_CloudServerId) + "/projects/" +
                        k_Project + "/notifications/lp");
    // The poll under way ends; the next one waits.
    ASSERT_TRUE(StepUntil([&] { return services.calls.HeldCount() == 1; }));
    markers->OnModelTapped(Vec2(rig.camera.WorldToScreen(rig.Built().front()->Position())));
    Step(2);
    user.TypeInto("Footer/Input", "<b>Hi</b>");
    user.HitKey(Key::Enter);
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

TEST_F(AnnotationScreens, ATapOnTheModelWhileANewTopicIsWrittenGivesItUp) {
    OpenCloudProject();
    ASSERT_TRUE(StepUntil([&] { return rig.Built().size() == 1; }));
    user.Click(Button()->ScreenRect().Center());
    Step(5);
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

TEST_F(AnnotationScreens, TheListFoldsToABarAndBackWithTheDialogOpen) {
    Seed("ben", {{"ben", "Canopy", clock->UtcNow() - 1h}});
    OpenCloudProject();
    user.Click(Button()->ScreenRect().Center());
    ASSERT_TRUE(StepUntil([&] { return list->Rows().size() == 1; }));
    user.Click("Fold");
    Step(2);
    EXPECT_TRUE(list->IsFolded());
    EXPECT_FALSE(user.IsShown("Body"));
    EXPECT_TRUE(user.IsShown("Fold Bar"));
    EXPECT_FALSE(user.IsShown("Fold"));
    EXPECT_EQ(store->stateData().activeDialog, DialogType::AnnotationTool) << "folding leaves the tool on";
    user.Click("Unfold");
    Step(2);
    EXPECT_FALSE(list->IsFolded());
    EXPECT_TRUE(user.IsShown("Body"));
    EXPECT_FALSE(user.IsShown("Fold Bar"));
    EXPECT_EQ(list->Rows().size(), 1u);
}

TEST_F(AnnotationScreens, DraggingANewTopicsMarkerMovesItAndWhereItIsSaved) {
    OpenCloudProject();
    ASSERT_TRUE(StepUntil([&] { return rig.Built().size() == 1; }));
    user.Click(Button()->ScreenRect().Center());
    Step(5);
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
    EXPECT_TRUE(markers->Markers().begin()->second->Owner().IsActive());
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

    // A double tap on the selected marker asks for its view; a single tap beside it lets it go.
    const AnnotationUIData before = store->externalToolStateData().annotationUIData;
    markers->OnModelTapped(Vec2(onScreen));
    Step(5);
    markers->OnModelTapped(Vec2(onScreen));
    Step(2);
    EXPECT_EQ(store->externalToolStateData().annotationUIData.gotoViewTopic(), marker->topic()->Id);
    EXPECT_TRUE(store->externalToolStateData().annotationUIData.hasGotoViewTopicChanged(before));
    Step(40);
    markers->OnModelTapped(Vec2(onScreen) + Vec2(300, 0));
    Step(2);
    EXPECT_FALSE(store->externalToolStateData().annotationUIData.selectedTopic);
}

TEST_F(AnnotationScreens, AReadOnlyUserSeesTheThreadButCannotWrite) {
    services.annotations.SetPermission("ada", AnnotationService::Permission::Readonly);
    Seed("ben", {{"ben", "Canopy", clock->UtcNow() - 1h}});
    OpenCloudProject();
    ASSERT_TRUE(StepUntil([&] { return store->annotationData().isReadOnly; }));
    OpenFirstTopic();
    EXPECT_EQ(panel->CurrentState(), AnnotationPanelUIController::State::ReadOnly);
    EXPECT_TRUE(user.IsShown("Topic Panel/Read Only"));
    EXPECT_FALSE(user.IsShown("Topic Panel/Footer"));
    EXPECT_FALSE(user.IsShown("Topic Header/Resolve"));
    // Its menu offers only the view.
    user.Click("Topic Header/Menu");
    Step(1);
    EXPECT_TRUE(user.IsShown("Topic Menu/Go To View"));
    EXPECT_FALSE(user.IsShown("Topic Menu/Edit"));
    EXPECT_FALSE(user.IsShown("Topic Menu/Delete"));
    user.Click("Topic Header/Menu");
    Step(1);
    EXPECT_FALSE(panel->IsSendEnabled());

    // A tap on the model tells why nothing happens.
    Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, [&] {
        AnnotationUIData data = store->externalToolStateData().annotationUIData;
        data.selectedTopic.reset();
        return data;
    }());
    Step(2);
    EXPECT_THAT(Instructions(), testing::Not(testing::Contains(Annotations3DUIController::k_PlaceText)))
        << "a read-only user cannot place a topic";
    actions.Clear();
    markers->OnModelTapped(Vec2(640, 360));
    EXPECT_THAT(StatusTexts(), ElementsAre(AnnotationPanelUIController::k_ReadOnlyText));
    EXPECT_FALSE(panel->IsCreatingTopic());
    Step(5);
    EXPECT_EQ(services.calls.Count("PUT "), 0);
}

} // namespace
} // namespace Quarn

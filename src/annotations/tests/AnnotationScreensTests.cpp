/*
 * Drives the annotation list, the topic panel and the markers by clicks, typing and taps, with the
 * local annotation service behind them. What the user does goes through the store and out as
 * requests; the answers and the feed's polls bring topics and comments back into the store, from
 * which the screens are checked. Topics are seeded before the project opens, so that they are
 * there at the first load. A second AnnotationClient with its own token plays another user or
 * another session, whose changes arrive only through the feed. Since answers come later, the tests
 * wait with StepUntil for a state before they check what depends on it.
 */
#include "annotations/tests/AnnotationScreens.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/controls/Button.h"

#include <nlohmann/json.hpp>

namespace Quarn {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// Ages decide the order of the rows: ben's thread was last touched 30 minutes ago and the unsigned
// one 90 minutes ago, so ben's comes first although it was begun earlier. The first comment of a
// thread is its text and the rest count as replies, so three comments read "2 replies".
TEST_F(AnnotationScreens, ListsTheTopicsOfACloudProjectAndFollowsTheirChanges) {
    Seed("ben", {{"ben", "Canopy too low", clock->UtcNow() - 2h},
                 {"ada", "Agreed", clock->UtcNow() - 1h},
                 {"chen", "Fixed", clock->UtcNow() - 30min}});
    Seed("", {{"", "<b>Hi</b>", clock->UtcNow() - 90min}});
    // Stage 2 makes this topic a resolved one, which keeps it out of the first list and leaves it
    // alone under filter 2.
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
    // The token decides who the service takes the caller for, so it is set before the first
    // request.
    other.Token = services.accounts.IssueToken("chen");
    // The second topic in the store is the unsigned one. Chen's reply becomes the newest activity,
    // so its row moves from second to first and gains "1 reply", which is what the wait below
    // looks for.
    const std::int64_t topicId = store->annotationData().topics[1]->Id;
    other.CreateTopicComment(topicId, {.Comment = "Seen"});
    ASSERT_TRUE(StepUntil([&] { return Rows().size() == 2 && Rows()[0].starts_with("N/A"); }));
    EXPECT_EQ(Rows()[0], "N/A | <b>Hi</b> | 1 reply");

    // Selecting a row, and losing the selection when the topic goes.
    user.Click(list->Rows()[0]->GetWidget().ScreenRect().Center());
    Step(3);
    EXPECT_EQ(store->externalToolStateData().annotationUIData.selectedTopic, topicId);
    // The panel names an author without a name, in a grey badge.
    ASSERT_TRUE(StepUntil([&] { return panel->Owner().IsActive(); }));
    EXPECT_EQ(user.TextOf("Topic Panel/Topic Header/Name"), "N/A");
    EXPECT_EQ(user.TextOf("Topic Panel/Topic Header/Avatar/Initials"), "NA");
    EXPECT_EQ(user.Get<Picture>("Topic Panel/Topic Header/Avatar").GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    // Removing the selected topic from outside leaves ben's row alone, and the selection must be
    // emptied rather than passed on to that row.
    other.RemoveTopic(topicId);
    ASSERT_TRUE(StepUntil([&] { return Rows().size() == 1; }));
    Step(3);
    EXPECT_EQ(store->externalToolStateData().annotationUIData.selectedTopic, std::nullopt);
}

// The feed polls again each time a poll ends, so closing must break that chain as well as empty
// the store.
TEST_F(AnnotationScreens, ClosingTheProjectMidPollSendsNoMoreAndEmptiesTheRecord) {
    OpenCloudProject();
    const auto polls = [&] {
        return services.calls.Count(
            "GET /api/servers/ffffffff-ffff-ffff-ffff-ffffffffffff/projects/Tower-id/notifications/lp");
    };
    // A second poll shows that the first one ended and was followed up, so the loop is really
    // running when the project closes.
    ASSERT_TRUE(StepUntil([&] { return polls() >= 2; }));
    Dispatcher::Dispatch(ActionTypes::CloseProject);
    Step(5);
    EXPECT_TRUE(store->annotationData().topics.IsMissing());
    // Counted after the steps that follow the close, so that a poll already sent by then is not
    // taken for a new one.
    const int after = polls();
    // The wait runs on real time, and it keeps stepping because a follow-up poll could only start
    // if the main thread still got its turns.
    const auto end = std::chrono::steady_clock::now() + 700ms;
    while (std::chrono::steady_clock::now() < end)
        Step();
    EXPECT_EQ(polls(), after);
}

// Walks one thread through reply, edit, delete, resolve and re-open. Each part builds on the
// counts of comments and requests left by the one before, so a request added in the middle changes
// the numbers checked further down.
TEST_F(AnnotationScreens, ThePanelRepliesEditsByIdAndSendsOnlyWhatSendWould) {
    const DateTime start = clock->UtcNow() - 5h;
    Seed("ada", {{"ada", "Canopy", start},
                 {"ada", "reply 1", start + 1h},
                 {"ada", "reply 2", start + 2h},
                 {"ada", "reply 3", start + 3h}});
    OpenCloudProject();
    OpenFirstTopic();
    EXPECT_EQ(panel->CurrentState(), AnnotationPanelUIController::State::ReadyToReply);
    // Three replies were seeded and the caption counts two of them, as one is shown without
    // unfolding.
    EXPECT_EQ(user.TextOf("Topic Panel/More Replies/Caption"), "2 more replies");
    EXPECT_EQ(user.TextOf("Topic Panel/Comment"), "Canopy");
    const std::int64_t topicId = *panel->TopicId();
    const auto comments = store->annotationData().comments;
    // Ids are taken now because positions shift later. Once reply 1 is gone, reply 3 stands at
    // index 2 of the store's comments, where reply 2 was.
    const std::int64_t reply1 = comments[1]->Id;
    const std::int64_t reply2 = comments[2]->Id;
    const std::int64_t reply3 = comments[3]->Id;
    const std::string row3 = "Reply " + std::to_string(reply3);

    user.TypeInto("Footer/Input", "<b>Hi</b>");
    EXPECT_EQ(panel->CurrentState(), AnnotationPanelUIController::State::Replying);
    user.HitKey(Key::Enter);
    EXPECT_EQ(panel->CurrentState(), AnnotationPanelUIController::State::ReadyToReply);
    const std::string put = "PUT /api/topics/" + std::to_string(topicId) + "/comments";
    // Four seeded comments and the new one make five; the new one is last, at index 4.
    ASSERT_TRUE(StepUntil([&] { return store->annotationData().comments.size() == 5; }));
    EXPECT_EQ(Count(put), 1);
    // The quotes are part of the match: the text must stand in the request as a whole JSON string,
    // with its angle brackets unescaped.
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
    // A copy from before the click, since hasGotoViewTopicChanged compares the state after it with
    // an earlier one.
    const AnnotationUIData beforeEdit = store->externalToolStateData().annotationUIData;
    user.Click("Topic Menu/Edit");
    Step(2);
    EXPECT_FALSE(panel->IsFlyoutOpen());
    EXPECT_EQ(panel->SelectedReplyId(), reply3);
    // A reply too is edited seen from the topic's view.
    EXPECT_EQ(store->externalToolStateData().annotationUIData.gotoViewTopic(), topicId);
    EXPECT_TRUE(store->externalToolStateData().annotationUIData.hasGotoViewTopicChanged(beforeEdit));
    // The text in the input is still the stored one, so there is nothing to send yet.
    EXPECT_FALSE(panel->IsSendEnabled());
    AnnotationClient other(services.web.Address(), std::string(AnnotationsUtils::k_CloudServerId), k_Project,
                           platform.http, DelayThrough(scene.MainThread()));
    other.Token = services.accounts.IssueToken("ada");
    // Sent by the second client, not by the panel, but it still counts among the DELETE calls
    // checked below. It brings the comments from five to four while the edit is open.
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
    // Enter is tried on the empty text as well, since it is another way to send than the button.
    // The ten steps after it give a wrongly sent request time to show up in the counts, which must
    // both stay at 1.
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
    // This one call is the second client's removal of reply 1. The panel itself has sent none
    // until Yes is clicked, which makes it 2, and so the panel's own call is at index 1.
    EXPECT_EQ(Count("DELETE /api/comments/"), 1);
    user.Click("Confirmation/Answers/Yes");
    ASSERT_TRUE(StepUntil([&] { return Count("DELETE /api/comments/") == 2; }));
    EXPECT_EQ(services.calls.Received("DELETE /api/comments/")[1].method,
              "DELETE /api/comments/" + std::to_string(reply2));

    // Resolving moves the topic from All to Resolved, and it may be re-opened from its menu there.
    ASSERT_TRUE(StepUntil([&] { return store->annotationData().comments.size() == 3; }));
    Step(3);
    // Under the filter All a resolved topic leaves the list, and the panel closes with it.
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

// Creating a topic is a PUT under /api/servers/, unlike a reply, which is a PUT under
// /api/topics/. The two can therefore be failed and counted apart.
TEST_F(AnnotationScreens, ANewTopicsFailedCreateReturnsToItsFirstCommentAndDeletingAsksFirst) {
    OpenCloudProject();
    user.Click(Button()->ScreenRect().Center());
    ASSERT_TRUE(StepUntil([&] { return rig.Built().size() == 1; }));
    Step(3);
    // The object's position is projected to the screen, so that the tap falls on the object
    // wherever the camera stands.
    const Vec2 onBox = Vec2(rig.camera.WorldToScreen(rig.Built().front()->Position()));
    // Set before anything is sent, and for one call only: the first create gets a 500 and the
    // second goes through, which gives the count of 2 below.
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
    // The failed create puts the panel back to writing the first comment. Send is enabled again
    // without new typing, so the text was kept, and the second try sends it as it stands.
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
    // Waits for the store to lose the topic, as the panel closes and the selection ends only as a
    // result of that.
    ASSERT_TRUE(StepUntil([&] { return store->annotationData().topics.empty(); }));
    EXPECT_EQ(Count("DELETE /api/topics/"), 1);
    EXPECT_FALSE(panel->Owner().IsActive());
    EXPECT_FALSE(store->externalToolStateData().annotationUIData.selectedTopic);
}

// An id that the store does not know can mean two things: the topic is gone, or it was just made
// and the feed has not brought it yet. The first must end the selection and the second must keep
// it.
TEST_F(AnnotationScreens, TheSelectionEndsWithTheLastTopicButWaitsForATopicOnItsWay) {
    // Keeps an idle poll short, because HoldTheFeed can only catch the next poll once the one
    // under way has ended.
    services.annotations.SetPollHold(200ms);
    Seed("ben", {{"ben", "Canopy", clock->UtcNow() - 1h}});
    OpenCloudProject();
    ASSERT_TRUE(StepUntil([&] { return rig.Built().size() == 1; }));
    OpenFirstTopic();
    const std::int64_t seeded = *panel->TopicId();
    AnnotationClient other(services.web.Address(), std::string(AnnotationsUtils::k_CloudServerId), k_Project,
                           platform.http, DelayThrough(scene.MainThread()));
    other.Token = services.accounts.IssueToken("ben");
    other.RemoveTopic(seeded);
    ASSERT_TRUE(StepUntil([&] { return store->annotationData().topics.empty(); }));
    Step(3);
    EXPECT_EQ(store->externalToolStateData().annotationUIData.selectedTopic, std::nullopt);
    EXPECT_TRUE(list->IsEmptyShown());

    // A topic made here is selected as soon as the service answers, before the feed brings it; a new filter meanwhile
    // keeps the selection.
    HoldTheFeed();
    WriteNewTopic("Gutter");
    // The id comes from the answer to the create request. The feed is held, so the store's list of
    // topics is still empty at this point.
    ASSERT_TRUE(StepUntil([&] { return store->externalToolStateData().annotationUIData.selectedTopic.has_value(); }));
    const std::int64_t made = *store->externalToolStateData().annotationUIData.selectedTopic;
    list->Owner().FindDescendant("Filter")->Get<DropDown>().SetValue(1);
    Step(3);
    EXPECT_EQ(store->externalToolStateData().annotationUIData.selectedTopic, made);
    // Releases the held poll; until then neither the row nor the panel can appear, and the wait
    // below would run out.
    services.calls.Restore();
    ASSERT_TRUE(StepUntil([&] { return list->Rows().size() == 1 && panel->Owner().IsActive(); }));
    EXPECT_EQ(store->externalToolStateData().annotationUIData.selectedTopic, made);
    EXPECT_EQ(user.TextOf("Topic Panel/Comment"), "Gutter");
}

// The marker of a new topic stands before the feed confirms it. If it outlived the close, nothing
// would ever take it away, since the topic is deleted before the store could learn of it.
TEST_F(AnnotationScreens, ATopicMadeJustBeforeTheProjectClosedLeavesNoMarkerBehind) {
    services.annotations.SetPollHold(200ms);
    OpenWithTheList();
    HoldTheFeed();
    WriteNewTopic("Gutter");
    ASSERT_TRUE(StepUntil([&] { return markers->Markers().size() == 1; }));
    // Markers are keyed by topic id, so the key is what the service needs to remove the topic.
    const std::int64_t made = markers->Markers().begin()->first;

    // Closed before the feed brought it, and deleted by someone else before the project opens again.
    const RuntimeProjectPtr tower = store->projectStateData().activeProject;
    Dispatcher::Dispatch(ActionTypes::CloseProject);
    Step(5);
    services.calls.Restore();
    AnnotationClient other(services.web.Address(), std::string(AnnotationsUtils::k_CloudServerId), k_Project,
                           platform.http, DelayThrough(scene.MainThread()));
    other.Token = services.accounts.IssueToken("ben");
    // The removal must be finished before the project opens, or the first load could still list
    // the topic and rightly give it a marker. The callback writes to this local, so the wait also
    // keeps it from running after the test has ended.
    bool removed = false;
    other.RemoveTopic(made).OnDone([&] { removed = true; });
    ASSERT_TRUE(StepUntil([&] { return removed; }));
    UIProjectStateData opening = store->projectStateData();
    opening.activeProject = tower;
    Dispatcher::Dispatch(ActionTypes::OpenProject, opening);
    ASSERT_TRUE(StepUntil([&] { return store->stateData().toolbarsEnabled; }));
    ASSERT_TRUE(StepUntil([&] { return !store->annotationData().comments.IsMissing(); }));
    Step(5);
    user.Click(Button()->ScreenRect().Center());
    Step(5);
    // The tool has to be on here, so that the empty set of markers is not merely the result of a
    // closed dialog.
    ASSERT_EQ(store->externalToolStateData().annotationUIData.toolState, AnnotationUIData::ToolState::On);
    EXPECT_TRUE(markers->Markers().empty());
}

// Both a measurement and an active tool are set up first, as they live in different parts of the
// store and each has to be ended when the list opens.
TEST_F(AnnotationScreens, OpeningTheListEndsTheOtherToolsAndItsButtonRestsWhileTheToolIsTaken) {
    OpenCloudProject();
    Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, MeasureToolStateData{.toolState = true});
    ToolState tools = store->stateData().toolState;
    tools.activeTool = ToolType::SelectTool;
    Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
    user.Click(Button()->ScreenRect().Center());
    Step(5);
    EXPECT_EQ(store->stateData().activeDialog, DialogType::AnnotationTool);
    EXPECT_EQ(store->externalToolStateData().annotationUIData.toolState, AnnotationUIData::ToolState::On);
    EXPECT_FALSE(store->externalToolStateData().measureToolStateData.toolState);
    EXPECT_EQ(store->stateData().toolState.activeTool, ToolType::None);
    // The same button closes the dialog again, which leaves a clean start for the checks on
    // whether it can be pressed.
    user.Click(Button()->ScreenRect().Center());
    Step(5);
    ASSERT_EQ(store->stateData().activeDialog, DialogType::None);

    // The table-top placement in AR takes the tool away until it ends.
    const auto setTool = [&](AnnotationUIData::ToolState state) {
        AnnotationUIData data = store->externalToolStateData().annotationUIData;
        data.toolState = state;
        Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
        Step(2);
    };
    // The type needs its namespace here, because the fixture's own method Button() hides the name
    // inside a test.
    Quarn::Button& button = Button()->Owner().Get<Quarn::Button>();
    EXPECT_TRUE(button.IsInteractable());
    setTool(AnnotationUIData::ToolState::NotAvailable);
    EXPECT_FALSE(button.IsInteractable());
    // A click on the resting button must neither open the dialog nor overwrite NotAvailable with
    // On.
    user.Click(Button()->ScreenRect().Center());
    Step(5);
    EXPECT_EQ(store->stateData().activeDialog, DialogType::None);
    EXPECT_EQ(store->externalToolStateData().annotationUIData.toolState, AnnotationUIData::ToolState::NotAvailable);
    setTool(AnnotationUIData::ToolState::Off);
    EXPECT_TRUE(button.IsInteractable());
}

// Folding only swaps what is shown: the body and the fold button give way to the bar, while the
// dialog stays active and the rows are kept for unfolding.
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

TEST_F(AnnotationScreens, AReadOnlyUserSeesTheThreadButCannotWrite) {
    services.annotations.SetPermission("ada", AnnotationService::Permission::Readonly);
    Seed("ben", {{"ben", "Canopy", clock->UtcNow() - 1h}});
    OpenCloudProject();
    // The permission reaches the store from the service, so the panel is opened only after it has
    // arrived.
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
    // Looks at every instruction since the records began, so it must come before they are cleared.
    // After the clearing, the status texts hold only what the tap causes.
    EXPECT_THAT(Instructions(), testing::Not(testing::Contains(Annotations3DUIController::k_PlaceText)))
        << "a read-only user cannot place a topic";
    actions.Clear();
    markers->OnModelTapped(Vec2(640, 360));
    EXPECT_THAT(StatusTexts(), ElementsAre(AnnotationPanelUIController::k_ReadOnlyText));
    EXPECT_FALSE(panel->IsCreatingTopic());
    Step(5);
    // The prefix "PUT " matches the creation of topics and of replies alike, and the steps before
    // it give a late request time to arrive.
    EXPECT_EQ(services.calls.Count("PUT "), 0);
}

} // namespace
} // namespace Quarn

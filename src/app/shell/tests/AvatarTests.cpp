/*
 * Checks the user bubbles in the app bar and in a project's row: which users appear, in what
 * colour, with which icons, and what a click does. The fixture writes users straight into the
 * store's session and room records, raises the change events and steps the shell so that the
 * widgets catch up. Tests then read the bubbles back through the two list controllers, and compare
 * the recorded actions and the active dialog after clicks.
 */
#include "app/shell/avatars/CollaborationUIController.h"
#include "app/shell/avatars/UserUIButton.h"
#include "app/shell/tests/ShellFixture.h"
#include "app/state/interfaces/CollaborationInterfaces.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/controls/Button.h"

namespace Quarn {
namespace {

using namespace std::chrono_literals;

/// The shell signed in, with one project whose room the tests fill with users.
class Avatars : public ShellFixture {
protected:
    // The palette must not be empty, because the colour test takes its first and last entries.
    void SetUp() override {
        AddProject("Banana", HostKind::Cloud, std::chrono::duration_cast<Duration>(72h));
        Launch();
        SignIn();
        ASSERT_FALSE(store->stateData().colorPalette.empty());
    }

    ICollaborationStore& Collaboration() { return *store; }

    /// Puts these users into the session's room of the project and into the open room, as collaboration does.
    void SetUsers(const std::vector<UserIdentity>& users) {
        // The rooms are copied out, changed and assigned back as a whole. SetUsers relies on SetUp
        // having added a project: without a room, at(0) throws.
        SessionState& session = Collaboration().EditSession();
        std::vector<ProjectRoom> rooms = session.rooms.ToVector();
        rooms.at(0).users = users;
        session.rooms = rooms;
        RoomConnectionStateData& room = Collaboration().EditRoom();
        room.users.clear();
        // The two records are tied together by matchmakerId alone; names and colours are given
        // only to the session's users.
        for (const UserIdentity& user : users)
            room.users.push_back({.matchmakerId = user.matchmakerId});
        // Editing the records by hand is followed by both events, since one concerns the session
        // and the other the room. The steps after them let the lists redraw before a test looks.
        Collaboration().ForceSendSessionStateChangedEvent();
        Collaboration().ForceSendConnectionChangedEvent();
        Step(2);
    }
    // Makes users mm-0, mm-1 and so on, named "User A Smith", "User B Smith" and onwards, so the
    // initials are US for all of them. The letter is counted up from 'A', which keeps it within
    // the alphabet for up to 26 users.
    void SetUsers(int count) {
        std::vector<UserIdentity> users;
        for (int index = 0; index < count; ++index)
            users.push_back({.matchmakerId = "mm-" + std::to_string(index),
                             .colorIndex = 0,
                             .fullName = "User " + std::string(1, static_cast<char>('A' + index)) + " Smith"});
        SetUsers(users);
    }

    CollaborationUIController& AppBarList() { return user.Find("Room Users").Owner().Get<CollaborationUIController>(); }
    CollaborationUIController& RowList() {
        return Row("Banana").GetWidget().Find("Collaborators List")->Owner().Get<CollaborationUIController>();
    }
    static Color BubbleColor(const UserUIButton& bubble) {
        return bubble.GetWidget().Find("Bubble")->parts.visual->GetColor();
    }
    // Collects the ids of the shown bubbles in display order, so a comparison covers both who is
    // shown and where.
    std::vector<std::string> ShownIds(CollaborationUIController& list) {
        std::vector<std::string> ids;
        for (const UserUIButton* bubble : list.ShownAvatars())
            ids.push_back(bubble->MatchmakerId());
        return ids;
    }
};

// Five users fit as five bubbles. With seven, one place goes to the group bubble: four users are
// shown and 7 - 4 = 3 are counted as "+3".
TEST_F(Avatars, TheAppBarShowsFiveBubblesAndThenFourWithTheRestCounted) {
    SetUsers(5);
    EXPECT_EQ(ShownIds(AppBarList()), (std::vector<std::string>{"mm-0", "mm-1", "mm-2", "mm-3", "mm-4"}));
    EXPECT_FALSE(AppBarList().IsGroupBubbleShown());
    EXPECT_EQ(AppBarList().ShownAvatars()[1]->InitialsText(), "US");

    SetUsers(7);
    EXPECT_EQ(ShownIds(AppBarList()), (std::vector<std::string>{"mm-0", "mm-1", "mm-2", "mm-3"}));
    ASSERT_TRUE(AppBarList().IsGroupBubbleShown());
    EXPECT_EQ(AppBarList().GroupBubbleText(), "+3");

    // The "+n" bubble opens the list of all users; with five users again, the list closes.
    actions.Clear();
    user.Click("Room Users/Group");
    EXPECT_EQ(store->stateData().activeDialog, DialogType::CollaborationUserList);
    SetUsers(5);
    Step(2);
    EXPECT_EQ(store->stateData().activeDialog, DialogType::None);
}

// The valid indices run from 0 to size - 1. Index -1 gives the regular bubble colour, while size,
// the first one past the end, and -2 both give gray.
TEST_F(Avatars, BubblesTakeThePaletteColourAndGrayBeyondIt) {
    const SharedList<Color>& palette = store->stateData().colorPalette;
    const int size = static_cast<int>(palette.size());
    const std::vector<std::pair<int, Color>> cases{{0, palette[0]},
                                                   {size - 1, palette[palette.size() - 1]},
                                                   {-1, UserUIController::bubbleColorRegular},
                                                   {size, k_Gray},
                                                   {-2, k_Gray}};
    std::vector<UserIdentity> users;
    // There are five cases because the app bar shows at most five single bubbles. A sixth would
    // fold some into the group bubble and fail the size check below.
    for (std::size_t index = 0; index < cases.size(); ++index)
        users.push_back({.matchmakerId = "mm-" + std::to_string(index),
                         .colorIndex = cases[index].first,
                         .fullName = "Ada Lovelace"});
    SetUsers(users);
    const auto shown = AppBarList().ShownAvatars();
    ASSERT_EQ(shown.size(), cases.size());
    for (std::size_t index = 0; index < cases.size(); ++index) {
        EXPECT_EQ(BubbleColor(*shown[index]), cases[index].second) << "colour index " << cases[index].first;
        EXPECT_EQ(shown[index]->InitialsText(), "AL");
    }
}

// The first click sends the user's data before it opens the dialog; the second click on the same
// bubble closes it.
TEST_F(Avatars, ABubbleOpensItsUsersDetailsAndClosesThemAgain) {
    SetUsers(3);
    // The reference is kept across both clicks, so the test also relies on the bubble not being
    // replaced when its selection changes.
    const UserUIButton& second = *AppBarList().ShownAvatars()[1];
    actions.Clear();
    user.Click(second.GetWidget().ScreenRect().Center());
    ASSERT_EQ(actions.Types(), (std::vector{ActionTypes::SetUserInfo, ActionTypes::OpenDialog}));
    EXPECT_EQ(actions.payloads[0].As<UserInfoDialogData>().matchmakerId, "mm-1");
    EXPECT_EQ(store->stateData().activeDialog, DialogType::CollaborationUserInfo);
    // Selected, the bubble turns white.
    EXPECT_EQ(BubbleColor(second), UserUIController::bubbleColorSelected);

    user.Click(second.GetWidget().ScreenRect().Center());
    EXPECT_EQ(store->stateData().activeDialog, DialogType::None);
    EXPECT_NE(BubbleColor(second), UserUIController::bubbleColorSelected);
}

// Opens the details of mm-2, the third user, and then shrinks the room to mm-0 and mm-1. The
// dialog has to close without an error in the log, apart from lines of the services.
TEST_F(Avatars, TheDetailsCloseWhenTheirUserLeavesTheRoom) {
    SetUsers(3);
    user.Click(AppBarList().ShownAvatars()[2]->GetWidget().ScreenRect().Center());
    ASSERT_EQ(store->stateData().activeDialog, DialogType::CollaborationUserInfo);
    SetUsers(2);
    Step(2);
    EXPECT_EQ(store->stateData().activeDialog, DialogType::None);
    EXPECT_TRUE(log.LinesBesideTheServices(Log::Level::Error).empty());
}

TEST_F(Avatars, RowBubblesOnlyShowWhoIsThere) {
    SetUsers(3);
    ASSERT_EQ(ShownIds(RowList()), (std::vector<std::string>{"mm-0", "mm-1", "mm-2"}));
    EXPECT_EQ(RowList().ShownAvatars()[0]->InitialsText(), "US");
    // Without a Button of its own, a row's bubble has nothing to take the click, which is then
    // left to the row.
    EXPECT_EQ(RowList().ShownAvatars()[0]->Owner().Find<Button>(), nullptr);

    // A click on a row's bubble is the row's: it opens the project rather than anybody's details.
    actions.Clear();
    // Declared before the subscription whose handler refers to it, so the counter outlives the
    // subscription at the end of the test.
    int rowClicks = 0;
    const Subscription clicks =
        Row("Banana").projectItemClicked.Subscribe([&](const RuntimeProjectPtr&) { ++rowClicks; });
    user.Click(RowList().ShownAvatars()[0]->GetWidget().ScreenRect().Center());
    EXPECT_EQ(std::ranges::count(actions.Types(), ActionTypes::SetUserInfo), 0);
    EXPECT_EQ(rowClicks, 1);

    // Details open for a user of the room who is in no row stay open while the rows redraw.
    Collaboration().EditRoom().users.push_back({.matchmakerId = "mm-9"});
    Collaboration().ForceSendConnectionChangedEvent();
    Dispatcher::Dispatch(ActionTypes::SetUserInfo, UserInfoDialogData{.matchmakerId = "mm-9"});
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::CollaborationUserInfo);
    Collaboration().ForceSendSessionStateChangedEvent();
    Step(3);
    EXPECT_EQ(store->stateData().activeDialog, DialogType::CollaborationUserInfo);
}

// The muted user has icon 0 and not icon 1; the one with microphone volume 0.5 has them the other
// way round. That volume is also the fill amount of the "Mic Volume" picture, so it is half
// filled.
TEST_F(Avatars, BubblesShowWhoIsMutedAndWhoSpeaks) {
    SetUsers(2);
    RoomConnectionStateData& room = Collaboration().EditRoom();
    room.users[0].voiceStateData = {.micVolume = 0, .isServerMuted = true};
    room.users[1].voiceStateData = {.micVolume = 0.5f, .isServerMuted = false};
    Collaboration().ForceSendConnectionChangedEvent();
    Dispatcher::Dispatch(ActionTypes::SetSync, true);
    Step();
    const auto shown = AppBarList().ShownAvatars();
    EXPECT_TRUE(shown[0]->HasIcon(0));
    EXPECT_FALSE(shown[0]->HasIcon(1));
    EXPECT_FALSE(shown[1]->HasIcon(0));
    EXPECT_TRUE(shown[1]->HasIcon(1));
    EXPECT_FLOAT_EQ(shown[1]->GetWidget().Find("Mic Volume")->Owner().Get<Picture>().FillAmount(), 0.5f);
}

} // namespace
} // namespace Quarn

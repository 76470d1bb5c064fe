/*
 * Runs whole project openings through the store, from sign-in to the end of streaming, and checks
 * the records, pickers, progress indicator and thumbnails that result. The fixture subscribes to
 * the store's state changes and turns them into two scene times, which the tests wait on or
 * compare. Each test runs twice, once for each value of the parameter handed to `Launch`.
 */
#include "app/state/tests/StoreFixture.h"
#include "streaming/import/SyncObjectBinding.h"
#include "streaming/picking/SpatialSelector.h"

namespace Quarn {
namespace {

using testing::ElementsAre;

/// The same project on the pipeline path (false) and on the actor path (true).
class StoreStreaming : public StoreFixture, public testing::WithParamInterface<bool> {
protected:
    StoreStreaming() {
        // `lastProgress` moves on with each determinate state, so it ends at the latest one.
        // `cleared` needs a change to NoPendingRequest after some progress: idle states before
        // streaming begins, and repeats of the idle state, leave it alone.
        watch = UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) {
            const ProgressState progress = state.progressData.progressState;
            if (progress == ProgressState::PendingDeterminate)
                lastProgress = scene.Time().now;
            if (progress == ProgressState::NoPendingRequest && lastProgressState != progress && lastProgress)
                cleared = scene.Time().now;
            lastProgressState = progress;
        });
    }

    void LaunchAndSignIn() {
        Launch({}, GetParam());
        SignIn();
    }

    [[nodiscard]] bool WaitForStreamingEnd() {
        return StepUntil([&] { return cleared.has_value(); });
    }

    std::optional<double> lastProgress;
    std::optional<double> cleared;
    ProgressState lastProgressState = ProgressState::NoPendingRequest;
    // Declared last so that it is destroyed first: its handler writes the fields above and reads
    // the fixture's scene.
    Subscription watch;
};

TEST_P(StoreStreaming, TheRecordsFollowTheStreamedModel) {
    LaunchAndSignIn();
    Open("P1");
    ASSERT_TRUE(WaitForStreamingEnd());

    const UIProjectStateData& project = store->projectStateData();
    EXPECT_EQ(project.rootBounds, (Bounds{Vec3(0), {3, 1, 1}}));
    EXPECT_THAT(project.filterGroupList, ElementsAre("Category"));
    Dispatcher::Dispatch(ActionTypes::SetFilterGroup, "Category");
    EXPECT_THAT(project.filterItemInfos, ElementsAre(FilterItemInfo{"Category", "Doors", true, false},
                                                     FilterItemInfo{"Category", "Walls", true, false}));
    Dispatcher::Dispatch(ActionTypes::SetHighlightFilter, HighlightFilterInfo{"Category", "Walls"});
    EXPECT_EQ(project.highlightFilter, (HighlightFilterInfo{"Category", "Walls"}));
    // Setting the filter that is already set takes it off again, which leaves the empty filter.
    Dispatcher::Dispatch(ActionTypes::SetHighlightFilter, HighlightFilterInfo{"Category", "Walls"});
    EXPECT_EQ(project.highlightFilter, HighlightFilterInfo{});

    const auto picker = std::make_shared<SpatialSelector>();
    Dispatcher::Dispatch(ActionTypes::SetObjectPicker, picker);
    std::vector<PickResult> hits;
    // The ray starts at z = -5 and meets the wall's face at z = 0, hence the distance of 5 below.
    picker->Pick(Ray{{0.5f, 0.5f, -5}, {0, 0, 1}}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object->FindInParents<SyncObjectBinding>()->streamKey.key.Name, "wall");
    EXPECT_NEAR(hits.front().hit.distance, 5, 1e-4);

    // This test dispatches no action for this picker: it has to be in the record already.
    ASSERT_TRUE(store->projectStateData().teleportPicker);
    store->projectStateData().teleportPicker->Pick(Ray{{2.5f, 0.5f, -5}, {0, 0, 1}}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object->FindInParents<SyncObjectBinding>()->streamKey.key.Name, "door");
    EXPECT_NE(store->objectTracker(), nullptr);
}

TEST_P(StoreStreaming, TheIndicatorClearsASecondAfterTheLastProgressWithOnePicture) {
    LaunchAndSignIn();
    Open("P1");
    ASSERT_TRUE(WaitForStreamingEnd());
    // Both times are taken on whole frames, so the second may be off by up to two of them.
    EXPECT_NEAR(*cleared - *lastProgress, 1.0, 2 * k_FrameTime);
    EXPECT_THAT(thumbnails.captured, ElementsAre("P1"));
    Step(120);
    EXPECT_THAT(thumbnails.captured, ElementsAre("P1"));
}

TEST_P(StoreStreaming, SwitchingProjectWithinThatSecondTakesNoPictureOfTheFirst) {
    LaunchAndSignIn();
    Open("P1");
    ASSERT_TRUE(StepUntil([&] { return lastProgress.has_value(); }));
    Open("P2");
    // Progress and any clearing seen so far may belong to P1; forgetting them after the second
    // `Open` makes the wait below end on P2.
    lastProgress.reset();
    cleared.reset();
    ASSERT_TRUE(WaitForStreamingEnd());
    Step(120);
    EXPECT_THAT(thumbnails.captured, ElementsAre("P2"));
}

TEST_P(StoreStreaming, ASyncServerThatIsDownFailsTheOpeningAndARetryWorks) {
    LaunchAndSignIn();
    services.syncServer.Stop();
    Open("P1");
    ASSERT_TRUE(StepUntil([&] { return !PopUpTitle().empty(); }));
    EXPECT_EQ(PopUpTitle(), "Connection Failed");
    EXPECT_EQ(OpenProjectId(), "");
    EXPECT_EQ(store->stateData().activeDialog, DialogType::LandingScreen);
    Press("Positive");

    services.syncServer.Start();
    Open("P1");
    EXPECT_EQ(OpenProjectId(), "P1");
    ASSERT_TRUE(WaitForStreamingEnd());
    EXPECT_EQ(PopUpTitle(), "");
}

INSTANTIATE_TEST_SUITE_P(BothPaths, StoreStreaming, testing::Bool(),
                         [](const auto& info) { return info.param ? "Actors" : "Pipeline"; });

} // namespace
} // namespace Quarn

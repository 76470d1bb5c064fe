/*
 * Runs the shell with frames of 0.125 s and watches the quality level fall, then fixes the level
 * through the debug options and checks that slow frames no longer move it. Times are read from the
 * scene's unscaled clock, since the fixture's calendar clock stands still. The frame rate helpers
 * are tested on their own, without a fixture.
 */
#include "app/shell/tests/ShellFixture.h"

#include "engine/widgets/controls/DropDown.h"

namespace Quarn {
namespace {

using namespace std::chrono_literals;

class Quality : public ShellFixture {
protected:
    int Level() const { return store->applicationStateData().qualityStateData.qualityLevel; }
    /// Steps frames of the given length until the scene's unscaled clock passes `until`.
    void StepTo(double until, float frame) {
        // The frame must be longer than zero or the loop never ends. The last step overshoots by
        // less than one frame, and a time already reached costs no step.
        while (scene.Time().unscaledNow < until)
            Step(1, frame);
    }
};

TEST_F(Quality, SlowFramesLowerTheLevelEveryFiveSeconds) {
    scene.System<RenderSettings>().SetQualityIndex(2);
    AddProject("Banana", HostKind::Cloud, std::chrono::duration_cast<Duration>(72h));
    Launch();
    ASSERT_EQ(Level(), 2);
    const double start = scene.Time().unscaledNow;
    ASSERT_LT(start, 4);

    // The first drop falls between 3.9 and 4.2 s and the second between 8.9 and 9.2 s, five
    // seconds apart. The level then rests at 0.
    StepTo(3.9, 0.125f);
    EXPECT_EQ(Level(), 2);
    StepTo(4.2, 0.125f);
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(scene.System<RenderSettings>().QualityIndex(), 1);
    StepTo(8.9, 0.125f);
    EXPECT_EQ(Level(), 1);
    StepTo(9.2, 0.125f);
    EXPECT_EQ(Level(), 0);
    StepTo(20, 0.125f);
    EXPECT_EQ(Level(), 0);

    // The statistics show eight frames a second with two digits.
    SignIn();
    ClickRow("Banana");
    ASSERT_TRUE(StepUntil([&] { return store->stateData().toolbarsEnabled; }));
    user.Click("Info Bar/Info");
    // A whole ring of slow frames.
    Step(FrameCalculator::k_DefaultFrameBufferCount + 1, 0.125f);
    ASSERT_EQ(store->stateData().activeDialog, DialogType::StatsInfo);
    EXPECT_EQ(user.TextOf("Statistics/fps 1"), "08");

    // A fixed level from the debug options stops the automatic steps.
    ToolState tools = store->stateData().toolState;
    tools.infoType = InfoType::Debug;
    Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
    Step(2);
    user.Click("Info Bar/Info");
    Step(2);
    user.Choose("Debug Options/Quality Choice", "Medium");
    Step(2);
    EXPECT_EQ(Level(), 1);
    EXPECT_FALSE(store->applicationStateData().qualityStateData.isAutomatic);
    EXPECT_EQ(user.TextOf("Debug Options/Quality Text"), "Medium");
    StepTo(scene.Time().unscaledNow + 12, 0.125f);
    EXPECT_EQ(Level(), 1);
}

TEST(FrameRates, ZeroAndHugeFramesStayInRange) {
    // Results are whole numbers from 0 to 99, so two digits are enough for each. 7.9 is cut to 7,
    // and NaN becomes 0.
    EXPECT_EQ(ClampedFrameRate(240), 99);
    EXPECT_EQ(ClampedFrameRate(7.9f), 7);
    EXPECT_EQ(ClampedFrameRate(-3), 0);
    EXPECT_EQ(ClampedFrameRate(std::numeric_limits<float>::infinity()), 99);
    EXPECT_EQ(ClampedFrameRate(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(TwoDigitTexts()[7], "07");
}

} // namespace
} // namespace Quarn

/*
 * Drives `TweenRunner` and the tween records by hand, one frame of 0.02 seconds at a time, and
 * checks the values and completions that come out. The fixture puts a host component in a real
 * scene, gives the runner that host, and passes it tweens whose callbacks write into `values` and
 * `completions`. `StartTween` takes a first step before it returns, so the numbers expected below
 * count one step more than the frames. The `TweenRecords` tests need no scene: they call the
 * tween, the ease or a runner without a host directly.
 */
#include "engine/scene/Scene.h"
#include "support/base/LogCapture.h"
#include "touch_ui/tweens/TweenExtensionMethods.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

// Small enough that a tween of 0.1 seconds takes about five steps, 0.2 of the way each.
constexpr float k_Frame = 0.02f;

class Host final : public Component {};

// The members are initialised in the order they are declared, so the scene, the object and the
// host exist before the constructor body hands the host to the runner.
class Tweens : public testing::Test {
protected:
    Tweens() {
        runner.Init(host);
        // One frame passes before any tween starts. The step inside `StartTween` already moves by
        // a frame's time, as the first value of 0.2 for a tween of 0.1 seconds shows.
        scene.Step(k_Frame);
    }

    /// A tween of `duration` from 0 to 1 that notes its values and completions.
    FloatTween Noted(float duration) {
        // The callbacks write to the fixture, so tweens from several calls share one list and one
        // counter. Tests with two tweens tell them apart by their values or by the total.
        FloatTween tween;
        tween.startValue = 0.0f;
        tween.targetValue = 1.0f;
        tween.SetDuration(duration);
        tween.AddOnChangedCallback([this](float value) { values.push_back(value); });
        tween.AddOnCompleteCallback([this] { ++completions; });
        return tween;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(k_Frame);
    }

    Scene scene;
    SceneObject& object = scene.Create("Host");
    Host& host = object.Add<Host>();
    TweenRunner<FloatTween> runner;
    std::vector<float> values;
    int completions = 0;
};

// The step at the start gives 0.02 / 0.1 = 0.2, and three frames more give 0.8. The run then
// reports the target twice and completes twice, so a completion callback must bear being called
// again.
TEST_F(Tweens, ARunStepsAtOnceThenOnceAFrameAndCompletesTwiceAtTheEnd) {
    runner.StartTween(Noted(0.1f));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.2f, 1e-5f);
    Step(3);
    EXPECT_NEAR(values.back(), 0.8f, 1e-5f);
    EXPECT_EQ(completions, 0);
    Step(10);
    // Frame times add up to just under the duration, hence an extra frame.
    EXPECT_LE(values.size(), 8u);
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(values[values.size() - 2], 1.0f);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(runner.IsRunning());
}

// Both cases skip the run: the target is reported once and completion comes once, not twice as at
// the end of a run over frames.
TEST_F(Tweens, AnInactiveHostOrAnEmptyDurationGivesTheTargetAtOnce) {
    runner.StartTween(Noted(0.0f));
    EXPECT_EQ(values, std::vector<float>{1.0f});
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(runner.IsRunning()) << "no frame is waited";

    object.SetActive(false);
    runner.StartTween(Noted(5.0f));
    EXPECT_EQ(values, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(completions, 2);
    object.SetActive(true);
    // Nothing was kept to play, so making the host active again and calling `PlayTween` does not
    // bring the tween back.
    runner.PlayTween();
    EXPECT_FALSE(runner.IsRunning()) << "the runner holds no run";
}

// With a duration of 1 each step adds 0.02: one at the start and four frames make 0.10, the frame
// after resuming makes 0.12. After the stop, `PlayTween` steps at once, without waiting for a
// frame, and gives 0.14.
TEST_F(Tweens, PausingFreezesTheValueAndResumingGoesOnFromIt) {
    runner.StartTween(Noted(1.0f));
    Step(4);
    runner.PauseTween();
    const float held = values.back();
    Step(10);
    EXPECT_EQ(values.back(), held);
    runner.ResumeTween();
    Step();
    EXPECT_NEAR(values.back(), held + k_Frame, 1e-5f);

    runner.StopTween();
    Step(3);
    EXPECT_NEAR(values.back(), held + k_Frame, 1e-5f);
    runner.PlayTween();
    EXPECT_NEAR(values.back(), held + 2 * k_Frame, 1e-5f) << "a stopped run goes on where it stood";
}

// Both tweens count into `completions`, so a total of 2 shows that the first, cut off after one
// step, never completed.
TEST_F(Tweens, ANewTweenStopsTheOneRunning) {
    runner.StartTween(Noted(0.1f));
    FloatTween second = Noted(0.1f);
    second.startValue = 5.0f;
    second.targetValue = 6.0f;
    runner.StartTween(second);
    Step(10);
    EXPECT_EQ(completions, 2) << "only the second completes";
    EXPECT_EQ(values.back(), 6.0f);
    // Starts at 1 because `values[0]` is the single step of the first tween, which lies between 0
    // and 1.
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_GE(values[i], 5.0f);
}

TEST_F(Tweens, AListenerMayStartAnotherTweenOrDestroyTheHost) {
    FloatTween first = Noted(0.04f);
    // Runs after the callback from `Noted`, which has raised `completions` to 1 by then. The
    // replacement comes from `Noted` without this listener, so it does not start a third tween.
    first.AddOnCompleteCallback([this] {
        if (completions == 1)
            runner.StartTween(Noted(0.04f));
    });
    runner.StartTween(first);
    Step(6);
    EXPECT_EQ(completions, 3) << "the first completes once before it is replaced, the second twice";

    FloatTween last = Noted(1.0f);
    // Destroys the object from within the tween's own callback. The value that triggered it is
    // already noted, and no later one follows, so the last stays near 0.1 although the target is
    // 1.
    last.AddOnChangedCallback([this](float value) {
        if (value > 0.1f)
            object.Destroy();
    });
    runner.StartTween(last);
    Step(10);
    EXPECT_LT(values.back(), 0.2f);
}

// The runner returned by `TweenLocalPosition` is destroyed at the end of the inner block, before a
// frame has passed. The movement still reaches its target, so callers may ignore the returned
// runner.
TEST_F(Tweens, ADroppedRunnerLeavesTheTweenToItsHost) {
    object.SetLocalPosition({0, 0, 0});
    bool done = false;
    {
        auto dropped = TweenExtensionMethods::TweenLocalPosition(host, object, {10, 0, 0}, 0.1f, EaseType::Linear, true,
                                                                 [&] { done = true; });
    }
    Step(6);
    EXPECT_TRUE(done);
    EXPECT_EQ(object.LocalPosition(), Vec3(10, 0, 0));
}

TEST_F(Tweens, LoopsStartOverUntilAPassEndsPaused) {
    runner.StartTween(Noted(0.1f), EaseType::Linear, true, TweenLoopType::Loop);
    Step(8);
    // Within a pass the values never fall, so the first pair in falling order marks the seam
    // between two passes: 1.0, then 0.2.
    const auto restart = std::ranges::adjacent_find(values, std::greater());
    ASSERT_NE(restart, values.end());
    EXPECT_EQ(*restart, 1.0f);
    EXPECT_NEAR(*std::next(restart), 0.2f, 1e-5f) << "the next pass starts from the start value";
    // This pause falls in the middle of a pass, which is then held and goes on after resuming.
    runner.PauseTween();
    Step(3);
    runner.ResumeTween();
    Step(10);
    EXPECT_TRUE(runner.IsRunning());

    values.clear();
    runner.StartTween(Noted(0.0f), EaseType::Linear, true, TweenLoopType::Loop);
    Step(3);
    EXPECT_EQ(values.size(), 4u) << "a pass of no length takes a frame";
    // Here a pass ends on each frame, so the pause meets the end of one, and the loop finishes
    // instead of starting another pass.
    runner.PauseTween();
    Step(2);
    EXPECT_FALSE(runner.IsRunning());
}

// Halfway from opaque red to clear blue, `Alpha` leaves the colour red and halves the opacity,
// while `RGB` mixes the colour and keeps the start's alpha of 1.
TEST(TweenRecords, ColourModesKeepTheChannelsTheyDoNotMove) {
    const Color red{1, 0, 0, 1};
    const Color clearBlue{0, 0, 1, 0};
    const struct {
        ColorTweenMode mode;
        Color half;
    } k_Cases[] = {
        {ColorTweenMode::All, {0.5f, 0, 0.5f, 0.5f}},
        {ColorTweenMode::Alpha, {1, 0, 0, 0.5f}},
        {ColorTweenMode::RGB, {0.5f, 0, 0.5f, 1}},
    };
    for (const auto& [mode, half] : k_Cases) {
        ColorTween tween;
        tween.startValue = red;
        tween.targetValue = clearBlue;
        tween.tweenMode = mode;
        Color seen{};
        tween.AddOnChangedCallback([&](const Color& color) { seen = color; });
        tween.TweenValue(0.5f);
        EXPECT_EQ(seen, half) << static_cast<int>(mode);
    }
}

// The expected numbers follow from the curves' formulas. At 0.25, for example, the quadratic ease
// out gives 1 - 0.75 * 0.75 = 0.4375, and the cubic ease in and out gives 4 * 0.25^3 = 0.0625.
TEST(TweenRecords, EasesFollowTheirCurves) {
    const float k_Times[] = {0, 0.25f, 0.5f, 0.75f, 1};
    const struct {
        EaseType ease;
        std::array<float, 5> values;
    } k_Cases[] = {
        {EaseType::EaseInOutCubic, {0, 0.0625f, 0.5f, 0.9375f, 1}},
        {EaseType::EaseInOutQuad, {0, 0.125f, 0.5f, 0.875f, 1}},
        {EaseType::EaseOutQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}},
        {EaseType::EaseInSine, {0, 0.0761205f, 0.2928932f, 0.6173166f, 1}},
        {EaseType::EaseOutCubic, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    };
    for (const auto& [ease, values] : k_Cases) {
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Ease(ease, k_Times[i]), values[i], 1e-5f) << static_cast<int>(ease) << " at " << k_Times[i];
    }
    // A value without a curve throws rather than falling back to a linear one.
    EXPECT_THROW(Ease(static_cast<EaseType>(10), 0.5f), std::out_of_range);
}

TEST(TweenRecords, ARunnerWithoutAHostWarnsAndDoesNothing) {
    LogCapture log;
    TweenRunner<FloatTween> runner;
    FloatTween tween;
    int changes = 0;
    tween.AddOnChangedCallback([&](float) { ++changes; });
    // Without `Init` there is nothing to run the tween on, so not even the first step is taken.
    runner.StartTween(tween);
    EXPECT_TRUE(log.Contains("Routine container not configured... did you forget to call Init?"));
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace Quarn

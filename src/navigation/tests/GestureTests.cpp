/*
 * Feeds pairs of touches to the input system and counts how often the pinch and drag actions
 * start, perform and cancel. The fixture fixes the screen's size and density before it registers
 * the bindings, so that thresholds given in inches become known pixel counts: a tenth of an inch
 * is 40 pixels and a fifth is 80. Each test puts both fingers down, moves them over several
 * frames, lifts them and reads the counters.
 */
#include "engine/ScreenFacts.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "navigation/gestures/GestureBindings.h"
#include "navigation/gestures/GestureInteraction.h"
#include "support/engine/InputDriver.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

/// Two fingers on a 400 dpi screen, and what the two gesture actions report of them.
class GestureTest : public testing::Test {
protected:
    struct Phases {
        int started = 0;
        int performed = 0;
        int canceled = 0;
    };

    GestureTest() {
        scene.System<RenderSettings>().screenSize = {1920, 1080};
        scene.System<ScreenFacts>().dpi = 400;
        RegisterGestureBindings(scene);
        Watch("Navigation/Zoom Gesture Action", pinch);
        Watch("Navigation/Pan Gesture Action", drag);
    }

    void Watch(const char* name, Phases& phases) {
        InputAction& action = scene.System<Input>().Actions().Find(name);
        m_Subscriptions += action.started.Subscribe([&phases] { ++phases.started; });
        m_Subscriptions += action.performed.Subscribe([&phases, this](const ActionContext& context) {
            ++phases.performed;
            // Both actions share this handler; one whose context carries no pinch leaves the flag
            // as it was.
            if (const PinchGesture* gesture = PinchGestureInteraction::GestureOf(context))
                wasCancelled = gesture->WasCancelled();
        });
        m_Subscriptions += action.canceled.Subscribe([&phases] { ++phases.canceled; });
    }

    void Down(Vec2 first, Vec2 second) {
        m_Fingers = {first, second};
        Send(TouchPhase::Began);
    }
    /// Both fingers in one frame.
    void Move(Vec2 first, Vec2 second) {
        // Arguments are offsets from the last positions, whereas Down takes the positions
        // themselves.
        m_Fingers[0] += first;
        m_Fingers[1] += second;
        Send(TouchPhase::Moved);
    }
    void Lift(TouchPhase phase = TouchPhase::Ended) { Send(phase); }

    Scene scene;
    InputDriver user{scene};
    Phases pinch;
    Phases drag;
    bool wasCancelled = false;

private:
    void Send(TouchPhase phase) {
        // Both touches are queued before the one step, so the gestures see them in the same frame.
        // A lift sends the last positions again.
        for (TouchId id = 0; id < 2; ++id)
            scene.System<Input>().Queue(TouchEvent{id + 1, phase, m_Fingers[static_cast<size_t>(id)]});
        user.Step();
    }

    std::array<Vec2, 2> m_Fingers{};
    // Declared last and so destroyed first, while the counters that the handlers refer to still
    // exist.
    Subscriptions m_Subscriptions;
};

Vec2 Direction(float degrees, float length) {
    return Vec2(std::cos(degrees * k_DegreesToRadians), std::sin(degrees * k_DegreesToRadians)) * length;
}

TEST_F(GestureTest, ADragStartsOnceBothFingersHaveMovedATenthOfAnInchTheSameWay) {
    struct Case {
        float apartDegrees;
        float pixels;
        bool starts;
    };
    // With the threshold at 40 pixels, 30 is too short and 45 is enough. Fingers 40 degrees apart
    // do not start a drag even after 60 pixels, while 20 degrees apart still counts as the same
    // way.
    for (const Case& test : {Case{20, 30, false}, Case{20, 45, true}, Case{40, 60, false}, Case{0, 45, true}}) {
        SCOPED_TRACE(testing::Message() << test.apartDegrees << " degrees, " << test.pixels << " pixels");
        // Reset in place, because the handlers hold a reference to this object.
        drag = {};
        Down({800, 500}, {1100, 500});
        for (int step = 0; step < 3; ++step)
            Move(Direction(90, test.pixels / 3), Direction(90 + test.apartDegrees, test.pixels / 3));
        EXPECT_EQ(drag.started, test.starts ? 1 : 0);
        Lift();
        // Neither a finished drag nor one that never started may report a cancel.
        EXPECT_EQ(drag.canceled, 0);
    }
    EXPECT_EQ(pinch.started, 0);
}

TEST_F(GestureTest, APinchStartsOnceTheGapHasChangedByAFifthOfAnInchAlongTheLineOfTheFingers) {
    struct Case {
        Vec2 first;
        Vec2 second;
        bool starts;
    };
    // The gap must change by 80 pixels: 70 is too little, and 90 is enough whether one finger
    // makes it or both share it. In the last case the gap grows from 300 to about 402 pixels, but
    // the finger moves 45 degrees off the line between them, so no pinch starts.
    const Case cases[] = {
        {{0, 0}, {70, 0}, false},
        {{0, 0}, {90, 0}, true},
        {{-45, 0}, {45, 0}, true},
        {{0, 0}, Direction(45, 130), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.second));
        pinch = {};
        Down({800, 500}, {1100, 500});
        for (int step = 0; step < 5; ++step)
            Move(test.first / 5.0f, test.second / 5.0f);
        EXPECT_EQ(pinch.started, test.starts ? 1 : 0);
        Lift();
    }
    EXPECT_EQ(drag.started, 0);
}

TEST_F(GestureTest, ALiftEndsAPinchAndACancelledTouchCancelsIt) {
    Down({800, 500}, {1100, 500});
    // The gap grows by 40 pixels a frame, from 300 to 420, which passes the threshold of 80.
    for (int step = 0; step < 3; ++step)
        Move({-20, 0}, {20, 0});
    ASSERT_EQ(pinch.started, 1);
    const int performed = pinch.performed;
    // An ordinary lift is reported through one more performed event, whose gesture says it was not
    // cancelled.
    Lift();
    EXPECT_EQ(pinch.canceled, 0);
    EXPECT_GT(pinch.performed, performed);
    EXPECT_FALSE(wasCancelled);

    Down({800, 500}, {1100, 500});
    for (int step = 0; step < 3; ++step)
        Move({-20, 0}, {20, 0});
    // The counters are not reset within this test, so the starts add up to 1, 2 and 3.
    ASSERT_EQ(pinch.started, 2);
    Lift(TouchPhase::Canceled);
    EXPECT_EQ(pinch.canceled, 1);

    // And the next pinch starts afresh.
    Down({800, 500}, {1100, 500});
    // This time the fingers close in, from 300 pixels apart to 180; a shrinking gap counts as
    // well.
    for (int step = 0; step < 3; ++step)
        Move({20, 0}, {-20, 0});
    EXPECT_EQ(pinch.started, 3);
    Lift();
}

} // namespace
} // namespace Quarn

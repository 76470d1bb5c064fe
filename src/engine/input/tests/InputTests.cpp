/*
 * Drives a scene's input with simulated keys, mouse, fingers and triggers, and checks which action
 * events come out, in which order and with which values. Each test gets a new fixture, so enabled
 * maps and registered composites do not reach the next one. Events queued straight on the input
 * wait for the frame that the next driver call runs, which puts several events into one frame.
 */
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "support/base/LogCapture.h"
#include "support/base/Near.h"
#include "support/engine/InputDriver.h"

#include <gmock/gmock.h>

#include <utility>

namespace Quarn {
namespace {

using testing::ElementsAre;

/// Notes an action's events as letters: Started, Performed, Canceled.
class Trace {
public:
    // The handlers capture `this`, so a Trace must stay where it was built while subscribed.
    explicit Trace(InputAction& action)
        : m_Started(action.started.Subscribe([this] { m_Letters += 'S'; })),
          m_Performed(action.performed.Subscribe([this](const ActionContext& context) {
              m_Letters += 'P';
              performed.push_back(context);
          })),
          m_Canceled(action.canceled.Subscribe([this] { m_Letters += 'C'; })) {}

    // Each check sees only the letters since the last one. The contexts in `performed` stay, with
    // indexes that count from the construction of the Trace.
    std::string Take() { return std::exchange(m_Letters, {}); }

    std::vector<ActionContext> performed;

private:
    // Declared ahead of the subscriptions, so it exists before a handler can append to it and is
    // destroyed after them.
    std::string m_Letters;
    Subscription m_Started;
    Subscription m_Performed;
    Subscription m_Canceled;
};

class DragComposite final : public IInputComposite {
public:
    InputValue ReadValue(const CompositeParts& parts) const override {
        const Vec2 movement(parts.ReadValue<float>("Axis1"), parts.ReadValue<float>("Axis2"));
        return parts.IsPressed("Button") ? movement : Vec2(0);
    }
};

class FirstFingerComposite final : public IInputComposite {
public:
    InputValue ReadValue(const CompositeParts& parts) const override { return parts.Read("Finger1"); }
};

/// Notes the gap between two fingers each time that it is asked.
class GapWatcher final : public IInputInteraction {
public:
    explicit GapWatcher(std::vector<float>& gaps) : m_Gaps(gaps) {}

    void Process(InteractionContext& context) override {
        // A lone finger adds no entry. The context is left alone: nothing is started or performed
        // from here.
        if (context.Devices().FingerCount() == 2)
            m_Gaps.push_back(context.Controls()[1]->Touch().position.x - context.Controls()[0]->Touch().position.x);
    }

private:
    std::vector<float>& m_Gaps;
};

class InputTest : public testing::Test {
protected:
    InputAction& Action(std::string_view name) { return m_Input.Actions().Find(name); }
    TouchState Slot(int index) { return m_Input.Devices().Find("Touch/" + std::to_string(index))->Touch(); }
    void RegisterDrag() {
        m_Input.Actions().RegisterComposite("MouseDragComposite",
                                            [](const auto&) { return std::make_unique<DragComposite>(); });
    }

    // The scene comes first: the input is one of its systems and the driver is built from it.
    Scene m_Scene;
    Input& m_Input = m_Scene.System<Input>();
    InputDriver m_User{m_Scene};
};

TEST_F(InputTest, FindsAndEnablesActionsByMapAndName) {
    EXPECT_EQ(&Action("Teleport Action"), &Action("Navigation/Teleport Action"));
    EXPECT_NE(&Action("VR/Select"), &Action("MeasureTool/Select"));
    EXPECT_THROW(Action("Walk/Click"), std::out_of_range);

    Trace jump(Action("Jump Action"));
    m_User.HitKey(Key::Space);
    EXPECT_EQ(jump.Take(), "");

    m_Input.Actions().SetMapEnabled("Walk", true);
    m_User.PressKey(Key::Space);
    EXPECT_EQ(jump.Take(), "SP");
    // Disabling in mid-press cancels the action, while the rest of its map stays enabled.
    Action("Jump Action").SetEnabled(false);
    EXPECT_EQ(jump.Take(), "C");
    EXPECT_FALSE(Action("Jump Action").IsPressed());
    EXPECT_TRUE(Action("Run Action").IsEnabled());
}

TEST_F(InputTest, TheModifierModesTakeTheKeysOfEitherHand) {
    m_Input.Actions().SetMapEnabled("Walk", true);
    for (const auto& [action, left, right] : {std::tuple{"Pan Mode Action", Key::LeftControl, Key::RightControl},
                                              {"Zoom Mode Action", Key::LeftAlt, Key::RightAlt},
                                              {"Run Action", Key::LeftShift, Key::RightShift}}) {
        for (const Key key : {left, right}) {
            m_User.PressKey(key);
            EXPECT_TRUE(Action(action).IsPressed()) << action;
            m_User.ReleaseKey(key);
            EXPECT_FALSE(Action(action).IsPressed()) << action;
        }
    }
}

TEST_F(InputTest, AMalformedAssetNamesTheActionAtFault) {
    const char* asset = R"({"Map": {"actions": {"Act": {"bindings": [{"control": "Keyboard/Nope"}]}}}})";
    EXPECT_THAT([&] { m_Input.Actions().Load(asset); },
                testing::ThrowsMessage<std::runtime_error>(testing::ContainsRegex("Map/Act.*Keyboard/Nope")));
}

TEST_F(InputTest, WidgetsSeeAFramesEventsFirstAndActionsSeeEachInTurn) {
    std::vector<std::string> order;
    const auto widgets = m_Scene.On(FramePhase::Widgets,
                                    [&] { order.push_back(fmt::format("{} events", m_Input.FrameEvents().size())); });
    const auto click = Action("Click").performed.Subscribe([&](const ActionContext& context) {
        order.push_back(
            fmt::format("x {} age {:.1f}", m_Input.PointerPosition().x, m_Scene.Time().unscaledNow - context.time));
    });
    // The second argument is the event's age in seconds. The click reports the time of the press,
    // 0.5 ago, not that of the release.
    m_Input.Queue(MouseButtonEvent{.pressed = true, .position = {10, 0}}, 0.5);
    m_Input.Queue(MouseButtonEvent{.pressed = false, .position = {10, 0}}, 0.4);
    m_Input.Queue(TouchEvent{1, TouchPhase::Began, {70, 0}});
    m_User.Step(2);
    // The widgets count all three events at once, while each handler finds the pointer at its own
    // event: 10 for the mouse, though the touch at 70 is already queued.
    EXPECT_THAT(order, ElementsAre("3 events", "x 10 age 0.5", "x 70 age 0.0", "0 events"));
}

TEST_F(InputTest, MovementAddsUpWithinAFrameAndIsScaled) {
    Trace orbit(Action("Orbit Action"));
    m_User.Drag({0, 0}, {80, 0});
    EXPECT_EQ(orbit.Take(), "") << "The composite is not registered yet";

    RegisterDrag();
    m_Input.Queue(MouseMoveEvent{.position = {500, 0}, .delta = {420, 0}});
    m_Input.Queue(MouseButtonEvent{.pressed = true, .position = {500, 0}});
    m_Input.Queue(MouseMoveEvent{.position = {510, 5}, .delta = {10, 5}});
    m_Input.Queue(WheelEvent{{0, 1}});
    m_Input.Queue(MouseMoveEvent{.position = {530, 5}, .delta = {20, 0}});
    m_User.Wheel(1);
    EXPECT_EQ(orbit.Take(), "SPP");
    // Movement before the press does not count. The scale is 0.2: {10, 5} gives {2, 1}, then (10 +
    // 20) * 0.2 = 6.
    EXPECT_TRUE(Near(orbit.performed.at(0).ReadValue<Vec2>(), {2, 1}));
    EXPECT_TRUE(Near(orbit.performed.at(1).ReadValue<Vec2>(), {6, 1}));
    EXPECT_TRUE(Near(Action("Quick Zoom Action").ReadValue<Vec2>(), {0, 2}));

    m_User.Step();
    EXPECT_EQ(orbit.Take(), "C");
    EXPECT_EQ(Action("Quick Zoom Action").ReadValue<Vec2>(), Vec2(0));
}

TEST_F(InputTest, KeysMakeAUnitDirectionAndGoByTheirPlace) {
    InputAction& moving = Action("Moving Action");
    m_User.PressKey(Key::UpArrow);
    m_User.Send(KeyEvent{.key = Key::Z, .pressed = true, .place = Key::W});
    m_User.PressKey(Key::Q);
    m_User.ReleaseKey(Key::UpArrow);
    // Left over are forward, from the place of W whatever the key types, and down: (0, -1, 1)
    // divided by 1.414.
    EXPECT_TRUE(Near(moving.ReadValue<Vec3>(), {0, -0.707f, 0.707f}));

    moving.SetEnabled(false);
    EXPECT_EQ(moving.ReadValue<Vec3>(), Vec3(0));
    // Keys still held count again without a new press.
    moving.SetEnabled(true);
    EXPECT_NE(moving.ReadValue<Vec3>(), Vec3(0));
    m_User.Send(FocusEvent{false});
    EXPECT_EQ(moving.ReadValue<Vec3>(), Vec3(0));
}

TEST_F(InputTest, ATextFieldTakesTheKeyboardFromTheActions) {
    Trace panMode(Action("Pan Mode Action"));
    Trace focus(Action("Focus Action"));
    m_User.PressKey(Key::LeftControl);
    m_Input.StartTextInput({});
    m_User.HitKey(Key::F);
    // Starting text input lets go of Control, which this action reports as a second perform that
    // is not pressed.
    EXPECT_EQ(panMode.Take(), "SPP");
    EXPECT_TRUE(panMode.performed.at(0).IsPressed());
    EXPECT_FALSE(panMode.performed.at(1).IsPressed());

    // The field gives up the keyboard before the actions get the frame's events, yet the F of that
    // frame does not reach them; only the next one does.
    const auto endsEditing = m_Scene.On(FramePhase::Widgets, [&] { m_Input.StopTextInput(); });
    m_User.HitKey(Key::F);
    EXPECT_EQ(focus.Take(), "");
    m_User.HitKey(Key::F);
    EXPECT_EQ(focus.Take(), "SPC");
}

TEST_F(InputTest, ATapIsNeitherADragNorAPinchNorATouchTakenAway) {
    Action("MeasureTool/Select").SetEnabled(true);
    Trace select(Action("MeasureTool/Select"));
    m_User.Click({5, 5});
    m_User.Swipe({{{100, 100}, {115, 100}}});
    EXPECT_EQ(select.Take(), "SPSP");

    m_User.PressMouse();
    // The mouse is back at its start by the release, so it is the farthest point reached that
    // rules out the tap, not the final distance.
    m_User.MoveMouse({50, 5});
    m_User.MoveMouse({5, 5});
    m_User.ReleaseMouse();
    m_User.Pinch({100, 100}, 50, 52);
    m_User.FingerDown(1, {9, 9});
    m_User.Send(TouchEvent{1, TouchPhase::Canceled, {9, 9}});
    EXPECT_EQ(select.Take(), "SCSCSC");
}

TEST_F(InputTest, ADoubleTapIsTwoQuickPressesWithoutADrag) {
    Trace teleport(Action("Teleport Action"));
    m_User.DoubleClick({5, 5});
    EXPECT_EQ(teleport.Take(), "SP");

    m_User.Click({5, 5});
    m_User.Wait(0.4);
    EXPECT_EQ(teleport.Take(), "SC");

    m_User.Drag({5, 5}, {60, 5}, MouseButton::Left, 1);
    m_User.Click({60, 5});
    EXPECT_EQ(teleport.Take(), "SCS");

    // The reset cancels the tap still waiting since the last check, and the very press that caused
    // it begins a new one: C, then S.
    const auto resets = Action("Click").performed.Subscribe([&] { Action("Teleport Action").Reset(); });
    m_User.Click({300, 5});
    EXPECT_EQ(teleport.Take(), "CS");
}

TEST_F(InputTest, FingersKeepTheirSlots) {
    m_User.FingerDown(7, {10, 10});
    m_User.FingerDown(8, {50, 50});
    m_User.FingerUp(7, {10, 10});
    EXPECT_EQ(Slot(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Slot(1).phase, TouchPhase::Stationary);

    m_Input.Queue(TouchEvent{8, TouchPhase::Moved, {53, 50}});
    m_User.FingerMove(8, {55, 51});
    EXPECT_EQ(Slot(0).phase, TouchPhase::None);
    // Two moves within a frame add up, (3, 0) + (2, 1) = (5, 1), next to the latest position and
    // the place where the finger came down.
    EXPECT_EQ(Slot(1), (TouchState{8, TouchPhase::Moved, {55, 51}, {5, 1}, {50, 50}}));

    // Twenty more fingers without a release: the first takes the free slot 0, and none pushes
    // finger 8 out of slot 1.
    for (TouchId id = 20; id < 40; ++id)
        m_User.FingerDown(id, {0, 0});
    EXPECT_EQ(Slot(0).id, 20);
    EXPECT_EQ(Slot(1).id, 8);
}

TEST_F(InputTest, AGestureSeesFingersMoveTogetherAndOnlyOnce) {
    std::vector<float> gaps;
    m_Input.Actions().RegisterInteraction("PinchGestureInteraction",
                                          [&](const auto&) { return std::make_unique<GapWatcher>(gaps); });
    m_Input.Actions().RegisterComposite("TwoFinger/Distance",
                                        [](const auto&) { return std::make_unique<FirstFingerComposite>(); });
    Trace orbit(Action("Orbit Action"));
    m_User.Swipe({{{100, 100}, {300, 100}}, {{150, 100}, {350, 100}}}, 2);
    // One entry when both are down and one for each of the two steps. Handling the fingers one by
    // one would show -50 in between, with the first at 200 and the second still at 150.
    EXPECT_THAT(gaps, ElementsAre(50, 50, 50));
    EXPECT_EQ(orbit.Take(), "");
}

TEST_F(InputTest, OneFingerWalksWhileAnotherLooks) {
    m_Input.Actions().SetMapEnabled("Walk", true);
    const auto placesStick = Action("Place Joystick Action").performed.Subscribe([&] {
        m_Input.Devices().ReserveFinger(m_Input.Devices().FirstFinger().value());
    });
    m_User.FingerDown(1, {100, 100});
    m_User.FingerDown(2, {500, 100});
    m_Input.Queue(TouchEvent{1, TouchPhase::Moved, {100, 140}});
    m_Input.Queue(ExternalControlEvent{ExternalControls::k_VirtualStick, Vec2(0, 0.5f)});
    m_User.FingerMove(2, {530, 100});
    // Only finger 2 counts, 30 * 0.1 = 3; the 40 that finger 1 moved is absent because that finger
    // is reserved.
    EXPECT_TRUE(Near(Action("Camera Control Action").ReadValue<Vec2>(), {3, 0}));
    EXPECT_TRUE(Near(Action("Walk Navigation Action").ReadValue<Vec2>(), {0, 0.5f}));

    Trace walk(Action("Walk Navigation Action"));
    m_User.PressKey(Key::A);
    // The key replaces the stick's value; a sum would be {-1, 0.5}.
    EXPECT_TRUE(Near(Action("Walk Navigation Action").ReadValue<Vec2>(), {-1, 0}));
    m_User.ReleaseKey(Key::A);
    EXPECT_EQ(walk.Take(), "P") << "The stick keeps the action in progress";
}

TEST_F(InputTest, ATriggerPerformsOncePerPull) {
    m_Input.Actions().SetMapEnabled("VR", true);
    Trace select(Action("VR/Select"));
    for (const float pull : {0.2f, 0.6f, 1.0f, 0.7f, 0.1f})
        m_User.Send(ExternalControlEvent{ExternalControls::k_RightTrigger, pull});
    // One pull through five readings gives one P, and letting go gives the C.
    EXPECT_EQ(select.Take(), "SPC");
}

TEST_F(InputTest, AHandlerMayDisableItsActionOrThrow) {
    Trace focus(Action("Focus Action"));
    const auto disables = Action("Focus Action").started.Subscribe([&] { Action("Focus Action").SetEnabled(false); });
    m_User.HitKey(Key::F);
    // The handler disables the action between S and P, so the P never comes.
    EXPECT_EQ(focus.Take(), "SC");

    const LogCapture log;
    const auto throws = Action("Moving Action").performed.Subscribe([] { throw std::runtime_error("broken"); });
    // Press and release share a frame, and the throw on the press must not keep the release from
    // being handled.
    m_Input.Queue(KeyEvent{.key = Key::W, .pressed = true});
    m_User.ReleaseKey(Key::W);
    EXPECT_TRUE(log.Contains("broken"));
    EXPECT_FALSE(Action("Moving Action").IsInProgress());
}

} // namespace
} // namespace Quarn

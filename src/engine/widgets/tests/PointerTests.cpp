/*
 * Sends mouse, touch and ray input to widgets and checks which of them hear of it, and in what
 * order. Most tests wrap elements in `Noting`, which writes each chosen action to a shared
 * journal, and compare that as one string, so a missing, extra or misplaced event shows. Reading
 * the journal empties it, but hover and selection carry over from one step of a test to the next.
 */
#include "engine/render/Camera.h"
#include "engine/widgets/WidgetGroup.h"
#include "engine/widgets/controls/Button.h"
#include "support/base/LogCapture.h"
#include "support/engine/WidgetTest.h"

namespace Quarn {
namespace {

using namespace Ui;
using enum PointerAction;

class WidgetPointers : public WidgetTest {
protected:
    /// Makes the element note these actions in the journal.
    Element Noting(Element element, std::string name, std::initializer_list<PointerAction> actions) {
        // Indexed by the value of the action, so the names must keep the order of `PointerAction`.
        static const std::array k_Names{"enter", "exit", "down", "up", "click", "begin", "drag", "end", "scroll"};
        for (const PointerAction action : actions) {
            // Copies `name`, because the listener outlives this call. An exclamation mark in the
            // journal stands for a canceled event.
            element.On(action, [=, this](const PointerEvent& event) {
                m_Journal += name + ":" + k_Names[static_cast<std::size_t>(action)] + (event.canceled ? "! " : " ");
            });
        }
        return element.Named(name);
    }
    std::string Journal() { return std::exchange(m_Journal, {}); }

private:
    std::string m_Journal;
};

TEST_F(WidgetPointers, EventsBubbleToTheListenerWhichKeepsThePointer) {
    Show(Noting(Area("").Fill(), "catcher", {Enter, Exit, Down, Up, Click}));
    Show(Noting(Area("", {Plate("Face", k_White).Fill()}).Size(100), "pad", {Enter, Exit, Down, Up, Click}));

    user.Click("Face");
    // "Face" does not listen, so its parent "pad" receives everything, and "catcher" behind gets
    // nothing.
    EXPECT_EQ(Journal(), "pad:enter pad:down pad:up pad:click ");
    user.Drag("Face", {300, 0});
    // No enter comes first, as the mouse is still over the pad from the click. The pad gets the
    // release even outside itself, but no click.
    EXPECT_EQ(Journal(), "pad:down pad:exit catcher:enter pad:up ");
    user.Send(MouseLeaveEvent{});
    EXPECT_EQ(Journal(), "catcher:exit ");
    user.Tap({5, 5});
    // A finger does not hover, so its tap brings its own enter and exit.
    EXPECT_EQ(Journal(), "catcher:enter catcher:down catcher:up catcher:click catcher:exit ");
}

TEST_F(WidgetPointers, ADragStartsPastAThresholdAndComesOnceAFrame) {
    Show(Noting(Area("", {Noting(Area("").Fill(), "row", {Down, Up, Click})}).Size(400), "list",
                {BeginDrag, Drag, EndDrag}));
    const Vec2 center = user.CenterOf("row");
    // Three pixels stay below the threshold, so this is still a click on the row.
    user.Drag("row", {3, 0});
    EXPECT_EQ(Journal(), "row:down row:up row:click ");

    user.FingerDown(1, center);
    for (const float frame : {0.0f, 1.0f}) {
        // Queues three moves before each step, up to 30 in the first frame and 60 in the second.
        // They come out as one begin and one drag, and the row's press is canceled when the list
        // takes over.
        for (const float step : {10.0f, 20.0f, 30.0f})
            scene.System<Input>().Queue(TouchEvent{1, TouchPhase::Moved, center + step + 30 * frame});
        user.Step();
    }
    user.Step(2);
    EXPECT_EQ(Journal(), "row:down row:up! list:begin list:drag ");
    user.Send(TouchEvent{1, TouchPhase::Canceled, center});
    EXPECT_EQ(Journal(), "list:end! ");
}

TEST_F(WidgetPointers, TwoFingersWorkTwoControlsAtOnce) {
    std::array<Vec2, 2> moved{};
    Show(Row({Area("A").Size(100).On(Drag, [&](const PointerEvent& event) { moved[0] += event.delta; }),
              Area("B").Size(100).On(Drag, [&](const PointerEvent& event) { moved[1] += event.delta; })}));
    const Vec2 a = user.CenterOf("A");
    const Vec2 b = user.CenterOf("B");
    user.Swipe({{a, a + Vec2(160, 0)}, {b, b + Vec2(0, -80)}});
    // The deltas add up to each finger's whole path, so the stretch before the threshold is not
    // lost.
    EXPECT_EQ(moved, (std::array{Vec2(160, 0), Vec2(0, -80)}));
}

TEST_F(WidgetPointers, EachSwitchKeepsThePointerOutInItsOwnWay) {
    Show(Noting(Area("").Fill(), "behind", {Click}));
    Widget& window = Show(
        Area("Window", {Noting(Area("").Size(400), "button", {Click})}).Size(200).With<Canvas>().With<WidgetGroup>());
    WidgetGroup& group = *window.parts.group;
    const Vec2 center = user.CenterOf("button");
    const auto clickAt = [&](Vec2 offset) {
        user.Click(center + offset);
        return Journal();
    };

    // A group that is not interactable still stops the pointer, so the click reaches nobody. Only
    // without `blocksPointer` does it fall through.
    group.interactable = false;
    EXPECT_EQ(clickAt({}), "");
    group.blocksPointer = false;
    EXPECT_EQ(clickAt({}), "behind:click ");
    group.interactable = group.blocksPointer = true;

    window.parts.canvas->SetEnabled(false);
    EXPECT_EQ(clickAt({}), "behind:click ");
    window.parts.canvas->SetEnabled(true);

    // The button reaches 200 from the center and the window only 100, so 150 hits the overhang
    // until the window clips.
    EXPECT_EQ(clickAt({150, 0}), "button:click ");
    window.SetClips(true);
    EXPECT_EQ(clickAt({150, 0}), "behind:click ");

    window.SetHitFilter([=](Vec2 point) { return glm::distance(point, center) <= 100; });
    // (90, 90) is inside the square window but about 127 from the center, beyond the filter's
    // circle of 100.
    EXPECT_EQ(clickAt({90, 90}), "behind:click ");
    EXPECT_EQ(clickAt({90, 0}), "button:click ");
}

TEST_F(WidgetPointers, AButtonIsSelectedBeforeItsPressAndIgnoresWhatItShould) {
    Handle<Button> button;
    int clicks = 0;
    bool selectedAtPress = false;
    Show(TextButton("Go", "Go").Bind(button).OnClick([&] { ++clicks; }).On(Down, [&](const PointerEvent&) {
        selectedAtPress = button->IsSelected();
    }));
    user.Click("Go");
    EXPECT_TRUE(selectedAtPress);
    user.Click(user.CenterOf("Go"), MouseButton::Right);
    EXPECT_EQ(clicks, 1);

    user.PressMouse();
    // Disabled between press and release, the button must drop both its press and its selection,
    // and not click.
    button->SetInteractable(false);
    user.ReleaseMouse();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(button->IsSelected());
}

TEST_F(WidgetPointers, HandlersMayThrowOrDestroyTheirWidget) {
    LogCapture log;
    Show(Noting(Area("").Size(50).At(Anchor::Left), "faulty", {Click}).On(Up, [](const PointerEvent&) {
        throw std::runtime_error("no");
    }));
    user.Click("faulty");
    // The click still arrives after the release handler has thrown, and the exception is logged
    // once.
    EXPECT_EQ(Journal(), "faulty:click ");
    EXPECT_EQ(log.Count(Log::k_UnhandledException), 1);

    Handle<SceneObject> object;
    Show(Noting(TextButton("", "Doomed"), "doomed", {Up, Click, Drag}).Bind(object).On(Down, [&](const PointerEvent&) {
        // Destroys the widget in the middle of its own event. The rest of the drag must find no
        // listener, and the selection must not keep pointing at it.
        object->DestroyNow();
    }));
    user.Drag("doomed", {50, 0});
    EXPECT_EQ(Journal(), "");
    EXPECT_EQ(widgets.Selected(), nullptr);
}

TEST_F(WidgetPointers, ACanvasInTheWorldIsWorkedByRaysAndThroughTheCamera) {
    Vec2 local{};
    Widget& pad = Show(Noting(Area("").Size(100).At(Anchor::Center, {200, 0}), "pad", {Exit, Up, Click}));
    pad.Keep(pad.On(Down).Subscribe([&](const PointerEvent& event) { local = pad.ScreenToLocal(event.position); }));
    root.RootCanvas()->SetSpace(CanvasSpace::World);
    root.Owner().SetLocal({{0, 0, 1}, k_NoRotation, Vec3(0.001f)});
    // At a scale of 0.001 this is (210, 20) on the canvas. The pad's center is at (200, 0), which
    // makes the local point (10, 20).
    const Vec3 target(0.21f, 0.02f, 1);
    const auto point = [&](bool pressed) {
        widgets.PointRay(0, {Vec3(0), Normalized(target)}, pressed);
        user.Step();
    };

    point(true);
    point(false);
    // Rays do nothing until they are enabled.
    EXPECT_EQ(Journal(), "");
    widgets.SetRayInputEnabled(true);
    point(true);
    point(false);
    EXPECT_EQ(Journal(), "pad:up pad:click ");
    EXPECT_LT(glm::distance(local, Vec2(10, 20)), 0.01f);
    point(true);
    // Steps without pointing the ray again, which counts as its leaving: the held press is
    // canceled and the pad exited.
    user.Step();
    EXPECT_EQ(Journal(), "pad:up! pad:exit ");

    const Vec2 onScreen = scene.Create("Camera").Add<Camera>().WorldToScreen(target);
    user.Click(onScreen);
    EXPECT_EQ(Journal(), "pad:up pad:click ");
    widgets.SetScreenInputEnabled(false);
    user.Click(onScreen);
    // Turning screen input off takes the mouse away from the pad, and the click no longer reaches
    // it.
    EXPECT_EQ(Journal(), "pad:exit ");
}

} // namespace
} // namespace Quarn

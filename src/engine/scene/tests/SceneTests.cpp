/*
 * Checks the scene tree from outside: the order of lifecycle calls, destruction and exceptions in
 * mid-frame, child order and searches, transforms across a space, and loading by name. `Recorder`
 * writes the calls it receives to a list that the test owns, and `Marker` counts how often it
 * hears of a move. The tests step the scene by hand and compare what was gathered.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "support/base/LogCapture.h"
#include "support/base/Near.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using testing::ElementsAre;
using Calls = std::vector<std::string>;

class Recorder : public Component {
public:
    // `Owner` already works here because `SceneObject::Add` names the adopting object before it
    // constructs the component.
    explicit Recorder(Calls& calls) : m_Calls(calls) { m_Calls.push_back("create " + Owner().Name()); }

    std::function<void()> onUpdate;

private:
    void OnEnable() override { m_Calls.push_back("enable"); }
    void OnStart() override { m_Calls.push_back("start"); }
    void OnFixedStep() override { m_Calls.push_back("fixed"); }
    void OnUpdate() override {
        // This runs before the note, so whatever the callback sets off is listed ahead of
        // "update", and a callback that throws leaves no "update" at all.
        if (onUpdate)
            onUpdate();
        m_Calls.push_back("update");
    }
    void OnLateUpdate() override { m_Calls.push_back("late"); }
    void OnDisable() override { m_Calls.push_back("disable"); }
    void OnDestroy() override { m_Calls.push_back("destroy"); }

    // The list has to outlive the scene, since tearing down a component may still write to it. The
    // tests therefore declare it first.
    Calls& m_Calls;
};

struct Marker : Component {
    int value = 0;
    int moves = 0;

    void OnMoved() override { ++moves; }
    // Only `value` is carried over; the clone counts its own moves.
    void CopyTo(SceneObject& clone) const override { clone.Add<Marker>().value = value; }
};

struct Tagged : Component {};
// `Find` tells final component classes such as this one by comparing `typeid`, while `Tagged` and
// `Marker` go through `dynamic_cast`.
struct Plain final : Component {};
struct Special final : Tagged {};

Calls ChildNames(const SceneObject& parent) {
    Calls names;
    for (const SceneObject& child : parent.Children())
        names.push_back(child.Name());
    return names;
}

TEST(Scene, RunsTheLifecycleInOrderAndOnlyWhileActive) {
    Calls calls;
    Scene scene;
    SceneObject& parent = scene.Create("parent");
    const Handle recorder(parent.CreateChild("child").Add<Recorder>(calls));
    const auto render = scene.On(FramePhase::Render, [&] { calls.push_back("render"); });
    scene.Step(0.045f);
    // The 0.045 s are enough for two fixed steps. Emptying the list here lets the second half be
    // compared by itself.
    EXPECT_THAT(std::exchange(calls, {}),
                ElementsAre("create child", "enable", "start", "fixed", "fixed", "update", "late", "render"));

    parent.SetActive(false);
    scene.Step(0.02f);
    parent.SetActive(true);
    // Destruction waits for the end of the frame, so the handle still holds and the object gets
    // one more update.
    parent.Destroy();
    EXPECT_TRUE(recorder);
    scene.Step(0.001f);
    // Switching the parent back on brings a second "enable" but no second "start", and 0.001 s is
    // too short for a fixed step.
    EXPECT_THAT(calls, ElementsAre("disable", "render", "enable", "update", "late", "render", "disable", "destroy"));
    EXPECT_FALSE(recorder);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(Scene, AComponentMayDestroyItsAncestorOrThrowWithoutEndingTheFrame) {
    const LogCapture log;
    Calls doomedCalls, otherCalls;
    Scene scene;
    SceneObject& parent = scene.Create("parent");
    parent.CreateChild("doomed").Add<Recorder>(doomedCalls).onUpdate = [&] { parent.DestroyNow(); };
    scene.Create("thrower").Add<Recorder>(otherCalls).onUpdate = [] { throw std::runtime_error("oops"); };
    scene.Step(0.001f);

    // The component is taken down inside its own update, yet it must stay in memory until that
    // call returns, as the last entry is written through it. No "late" follows.
    EXPECT_THAT(doomedCalls, ElementsAre("create doomed", "enable", "start", "disable", "destroy", "update"));
    // The exception cost the thrower the rest of its update, not its later calls in the frame.
    EXPECT_EQ(otherCalls.back(), "late");
    EXPECT_EQ(log.Count("oops"), 1);
}

TEST(Scene, KeepsChildrenInOrderAndSearchesPastInactiveOnesOnRequest) {
    Scene scene;
    SceneObject& root = scene.Create("root");
    SceneObject& a = root.CreateChild("a");
    SceneObject& b = root.CreateChild("b");
    SceneObject& c = root.CreateChild("c");
    Marker& hidden = a.CreateChild("deep").Add<Marker>();
    Marker& shown = b.Add<Marker>();
    a.SetActive(false);
    EXPECT_THAT(root.FindAllInChildren<Marker>(), ElementsAre(&shown));
    EXPECT_THAT(root.FindAllInChildren<Marker>(Inactive::Include), ElementsAre(&hidden, &shown));
    // The search stays below `c`, though its sibling `b` has a marker.
    EXPECT_EQ(c.FindInChildren<Marker>(), nullptr);

    c.SetSiblingIndex(0);
    EXPECT_THAT(ChildNames(root), ElementsAre("c", "a", "b"));
    a.SetParent(&b);
    EXPECT_THAT(ChildNames(root), ElementsAre("c", "b"));
    // The search starts at "deep", which has a marker itself, but "deep" and `a` are inactive and
    // are passed over, so the one on `b` is found.
    EXPECT_EQ(hidden.Owner().FindInParents<Marker>(), &shown);
    // `a` lies below `root`, so this would close a loop in the tree.
    EXPECT_THROW(root.SetParent(&a), std::invalid_argument);

    hidden.value = 7;
    const SceneObject& clone = b.Clone(nullptr);
    EXPECT_EQ(clone.FindDescendant("deep")->Get<Marker>().value, 7);
    // The clone of `a` keeps its own flag off, which makes its child inactive too.
    EXPECT_FALSE(clone.FindDescendant("deep")->IsActive());
}

TEST(Scene, FindsComponentsByExactFinalClassOrByBase) {
    Scene scene;
    SceneObject& object = scene.Create("object");
    Marker& marker = object.Add<Marker>();
    EXPECT_EQ(object.Find<Plain>(), nullptr);
    EXPECT_EQ(object.Find<Special>(), nullptr);

    Special& special = object.Add<Special>();
    Plain& plain = object.FindOrAdd<Plain>();
    EXPECT_EQ(&object.FindOrAdd<Plain>(), &plain);
    EXPECT_EQ(object.Find<Special>(), &special);
    EXPECT_EQ(object.Find<Tagged>(), &special);
    // Every component matches the base class, so the first one added is found.
    EXPECT_EQ(object.Find<Component>(), &marker);
    EXPECT_THAT(object.FindAllInChildren<Plain>(), ElementsAre(&plain));
    EXPECT_THAT(object.FindAllInChildren<Tagged>(), ElementsAre(&special));
}

TEST(Scene, ComposesTransformsAndMovesASpaceWithoutTouchingItsContent) {
    Scene scene;
    SceneObject& model = scene.Create("model");
    model.MakeSpace();
    SceneObject& floor = model.CreateChild("floor");
    SceneObject& chair = floor.CreateChild("chair");
    Marker& marker = chair.Add<Marker>();
    chair.SetLocalPosition({0, 0, 1});
    // Reading the position also clears the stale marks of `chair` and `floor`. Without that, a
    // later move would count as already told and `moves` would stay at 0.
    EXPECT_TRUE(Near(chair.Position(), {0, 0, 1}));

    model.SetLocal({{10, 0, 0}, FromEuler({0, 90, 0}), Vec3(2)});
    // The point (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and shifted to (12, 0, 0).
    EXPECT_TRUE(Near(chair.Position(), {12, 0, 0}));
    EXPECT_EQ(marker.moves, 0);
    floor.SetLocalPosition({0, 3, 0});
    EXPECT_EQ(marker.moves, 1);
    EXPECT_TRUE(Near(Vec3(chair.SpaceMatrix()[3]), {0, 3, 1}));

    chair.SetParent(nullptr, Keep::World);
    EXPECT_EQ(chair.Space(), nullptr);
    // From (0, 3, 1) in the model, scaling gives (0, 6, 2), turning (2, 6, 0) and shifting (12, 6,
    // 0).
    EXPECT_TRUE(Near(chair.LocalPosition(), {12, 6, 0}));
    EXPECT_TRUE(Near(chair.LocalScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(chair.Forward(), {1, 0, 0}));
}

TEST(SceneLoader, FinishesAfterComponentsStartAndUnloadCancelsAPendingLoad) {
    Calls calls;
    Scene scene;
    auto& loader = scene.System<SceneLoader>();
    loader.Register("Walk", [&](SceneObject& root) { root.Add<Recorder>(calls); });

    const Task<> cancelled = loader.Load("Walk");
    // The load is still waiting for a step, so the registered function never runs for it.
    loader.Unload("Walk");
    scene.Step(0.001f);
    EXPECT_TRUE(cancelled.IsCancelled());
    EXPECT_TRUE(calls.empty());

    loader.Load("Walk").OnDone([&] { calls.push_back("loaded"); });
    EXPECT_FALSE(loader.IsLoaded("Walk"));
    scene.Step(0.001f);
    // The task completes between the start of the new components and their first update.
    EXPECT_THAT(calls, ElementsAre("create Walk", "enable", "start", "loaded", "update", "late"));
    loader.Unload("Walk");
    EXPECT_EQ(scene.ObjectCount(), 0u);
    // An unknown name is reported through the task, not by an exception from `Load`.
    EXPECT_TRUE(loader.Load("Nowhere").IsFaulted());
}

} // namespace
} // namespace Quarn

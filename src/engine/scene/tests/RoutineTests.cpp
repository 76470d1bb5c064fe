/*
 * Checks when routines resume, fail and end, by stepping a scene by hand and comparing a list of
 * notes. A note carries the number of the frame it was made in, so one comparison covers both
 * order and timing. A step is 0.02 s long, which makes a wait of 0.2 s last ten frames.
 */
#include "core/ScopeExit.h"
#include "engine/scene/Scene.h"
#include "support/base/LogCapture.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using testing::ElementsAre;

struct Host : Component {};

class Routines : public testing::Test {
protected:
    void Note(const std::string& what) { m_Notes.push_back(what + "@" + std::to_string(m_Scene.Time().frame)); }

    void Step(int frames) {
        for (int frame = 0; frame < frames; ++frame)
            m_Scene.Step(0.02f);
    }

    Routine Inner() {
        co_await Seconds{0.2};
        Note("waited");
        throw std::runtime_error("inner");
    }

    // `task` is taken by value, so that the coroutine's frame holds it across the waits.
    Routine Outer(Task<int> task) {
        Note("first");
        co_await NextFrame{};
        Note("second");
        try {
            co_await Inner();
        } catch (const std::runtime_error& error) {
            Note(error.what());
        }
        const int result = co_await task;
        Note(std::to_string(result));
        co_await Inner();
    }

    Routine Forever(std::string name, std::function<void()> eachFrame = {}) {
        // This also runs when a suspended coroutine is destroyed, so the note tells when a routine
        // was ended from outside.
        const ScopeExit cleanUp([&] { Note(name + " ended"); });
        while (true) {
            co_await NextFrame{};
            if (eachFrame)
                eachFrame();
            Note(name);
        }
    }

    std::vector<std::string> m_Notes;
    Scene m_Scene;
    Host& m_Host = m_Scene.Create("host").Add<Host>();
};

TEST_F(Routines, NestAndWaitForFramesTimesAndTasks) {
    const LogCapture log;
    const TaskSource<int> source;
    const RoutineHandle handle = m_Host.StartRoutine(Outer(source.GetTask()));
    Step(15);
    // Set after frame 15, the result is noted in frame 16: the routine goes on in the next step,
    // not inside this call.
    source.SetResult(42);
    Step(11);
    EXPECT_THAT(m_Notes, ElementsAre("first@0", "second@1", "waited@11", "inner@11", "42@16", "waited@26"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(log.Count("Unhandled exception: inner"), 1);
}

TEST_F(Routines, ResumeInStartOrderAndEndWithTheirObjectButNotWithTheEnabledFlag) {
    RoutineHandle slot = m_Host.StartRoutine(Forever("a"));
    m_Host.StartRoutine(Forever("b"));
    m_Host.SetEnabled(false);
    Step(1);
    m_Host.RestartRoutine(slot, Forever("c"));
    Step(1);
    m_Host.Owner().SetActive(false);
    // The body of "d" is never entered, or its clean-up would leave a note.
    EXPECT_FALSE(m_Host.StartRoutine(Forever("d")).IsRunning());
    Step(1);
    EXPECT_THAT(m_Notes, ElementsAre("a@1", "b@1", "a ended@1", "b@2", "c@2", "b ended@2", "c ended@2"));
}

TEST_F(Routines, MayDestroyTheirOwner) {
    m_Host.StartRoutine(Forever("a", [this] { m_Host.Owner().DestroyNow(); }));
    m_Host.StartRoutine(Forever("b"));
    Step(2);
    // "b" ends within `DestroyNow`, but "a" is the caller: it finishes its turn, notes itself and
    // only then ends.
    EXPECT_THAT(m_Notes, ElementsAre("b ended@1", "a@1", "a ended@1"));
}

TEST_F(Routines, ScaledWaitsStandStillWithTime) {
    m_Scene.SetTimeScale(0);
    m_Host.StartRoutine(After(Seconds{0.02}, [this] { Note("scaled"); }));
    m_Host.StartRoutine(After(UnscaledSeconds{0.04}, [this] { Note("unscaled"); }));
    Step(5);
    // Two unscaled steps of 0.02 s make up the 0.04 s.
    EXPECT_THAT(m_Notes, ElementsAre("unscaled@2"));
}

} // namespace
} // namespace Quarn

/*
 * Drives a task through failure, disposal, abandonment and destruction without threads of its own.
 * `ScriptedTask` hands out a task that the test completes by hand, and frames are raised by hand
 * too, so each step happens at a known point.
 */
#include "support/base/LogCapture.h"
#include "syncmodel/tasks/IUpdateDelegate.h"
#include "syncmodel/tasks/MorvaneTask.h"

#include <gtest/gtest.h>

namespace Quarn {

/// A task whose run the test ends by hand.
struct ScriptedTask final : MorvaneTask {
    TaskSource<> run;
    CancellationToken runToken;
    int runs = 0;
    int steps = 0;

    Task<> RunInternal(CancellationToken token) override {
        ++runs;
        runToken = std::move(token);
        // Each run gets a new source; otherwise the second would start with the outcome of the
        // first.
        run = {};
        return run.GetTask();
    }

    void UpdateInternal(float) override { ++steps; }
};

TEST(MorvaneTask, ReportsAFailureOnceAndCanRunAgain) {
    IUpdateDelegate frames;
    ScriptedTask task;
    task.SetUpdateDelegate(frames);
    std::vector<std::string> reported;
    const auto subscription = task.onException.Subscribe([&](auto error) { reported.push_back(ErrorMessage(error)); });

    task.Run();
    task.run.SetError(std::make_exception_ptr(std::runtime_error("disk full")));
    // Ignored, because the failed run is held until a frame reports it.
    task.Run();
    EXPECT_EQ(task.runs, 1);

    frames.update.Raise(0);
    frames.update.Raise(0);
    EXPECT_EQ(reported, std::vector<std::string>{"disk full"});
    // The frame that reports the failure takes its step as well, hence two.
    EXPECT_EQ(task.steps, 2);

    task.Run();
    EXPECT_EQ(task.runs, 2);
    EXPECT_FALSE(task.runToken.IsCancelled());
    // Ends the run, since the destructor logs an error for one still going.
    task.run.SetResult();
}

TEST(MorvaneTask, DisposeStopsARunQuietly) {
    const LogCapture log;
    ScriptedTask task;
    task.Run();
    // Ends the run from within the cancellation, so `Dispose` finds nothing to wait for.
    const auto obey = task.runToken.OnCancel([run = task.run] { run.SetCancelled(); });

    task.Dispose();
    task.Update(0);

    EXPECT_TRUE(log.Lines(Log::Level::Warning).empty());
}

TEST(MorvaneTask, ARunThatWillNotStopIsAbandoned) {
    const LogCapture log;
    CancellationToken lastToken;
    {
        ScriptedTask task;
        task.Run();
        // Nothing ends this run, so the call blocks for the full two seconds.
        task.Dispose();
        EXPECT_TRUE(log.Contains("Task ScriptedTask did not stop after 2000MS (Running)."));
        // Left going on purpose: the end of the block must log it and cancel its token.
        task.Run();
        lastToken = task.runToken;
    }
    EXPECT_TRUE(log.Contains("Task ScriptedTask was not stopped."));
    EXPECT_TRUE(lastToken.IsCancelled());
}

TEST(MorvaneTask, AFailureHandlerMayDestroyTheTask) {
    IUpdateDelegate frames;
    auto task = std::make_unique<ScriptedTask>();
    task->SetUpdateDelegate(frames);
    // Destroys the task while its own `Update` is still on the stack, which must then return
    // without touching a member.
    const auto subscription = task->onException.Subscribe([&] { task.reset(); });
    task->Run();
    task->run.SetError(std::make_exception_ptr(std::runtime_error("lost")));

    frames.update.Raise(0);

    EXPECT_FALSE(task);
    EXPECT_EQ(frames.update.HandlerCount(), 0u);
}

} // namespace Quarn

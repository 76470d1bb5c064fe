/*
 * Runs coroutines that belong to components and resumes each one when its wait is over. Start runs
 * a routine up to its first wait; from then on Resume, called for each turn of the frame, asks
 * IsDue and passes the due ones to Step. Stopping marks an entry and frees its coroutine, but the
 * entry leaves the list only at the end of Resume.
 */
#include "engine/scene/RoutineRunner.h"

#include "core/Overloaded.h"
#include "engine/scene/Component.h"
#include "platform/Log.h"

namespace Quarn {
namespace {

/// Ten frames of 0.02f must count as 0.2 s, though their sum falls a hair short.
constexpr double k_TimeTolerance = 1e-5;

} // namespace

void RunningRoutine::Stop() {
    stopped = true;
    // A coroutine cannot be destroyed while it runs, so one that stops itself is only marked here,
    // and Step calls Stop again once it has suspended.
    if (!executing) {
        const auto finished = std::move(outermost);
        wait = NextFrame{};
    }
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    const auto running = m_Routines.emplace_back(std::make_shared<RunningRoutine>());
    routine.m_Frame.promise().m_Running = running.get();
    running->innermost = routine.m_Frame;
    running->outermost.emplace(std::move(routine));
    running->owner = &owner;
    Step(*running);
    return RoutineHandle(running);
}

void RoutineRunner::StopAll(const Component& owner) {
    for (size_t index = 0; index < m_Routines.size(); ++index) {
        if (RunningRoutine& routine = *m_Routines[index]; !routine.stopped && routine.owner == &owner)
            routine.Stop();
    }
}

void RoutineRunner::Resume(Turn turn) {
    // The count is taken beforehand: a routine started during the pass has already run to its
    // first wait and gets its turn in a later pass.
    for (size_t index = 0, count = m_Routines.size(); index < count; ++index) {
        RunningRoutine& routine = *m_Routines[index];
        if (!routine.stopped && IsDue(routine, turn))
            Step(routine);
    }
    std::erase_if(m_Routines, [](const auto& routine) { return routine->stopped; });
}

bool RoutineRunner::IsDue(RunningRoutine& routine, Turn turn) const {
    if (std::holds_alternative<NextFixedStep>(routine.wait))
        return turn == Turn::FixedStep;
    if (std::holds_alternative<EndOfFrame>(routine.wait))
        return turn == Turn::EndOfFrame;
    const FrameTime& since = routine.waitingSince;
    // A wait begun in frame 7 ends in frame 8 at the earliest, even one of zero seconds.
    if (turn != Turn::Frame || since.frame == m_Time.frame)
        return false;

    const auto holds = [&routine](const Condition& condition) {
        try {
            return condition();
        } catch (...) {
            Log::Exception(Log::k_UnhandledException);
            routine.Stop();
            return false;
        }
    };
    return std::visit(Overloaded{[&](Seconds wait) { return m_Time.now - since.now >= wait.value - k_TimeTolerance; },
                                 [&](UnscaledSeconds wait) {
                                     return m_Time.unscaledNow - since.unscaledNow >= wait.value - k_TimeTolerance;
                                 },
                                 holds, [](const auto&) { return true; }},
                      std::as_const(routine.wait));
}

void RoutineRunner::Step(RunningRoutine& routine) {
    // Keeps the owner's memory until the routine suspends, even if the routine destroys its owner.
    const Component::Busy busy(*routine.owner);
    routine.executing = true;
    routine.innermost.resume();
    routine.executing = false;
    routine.waitingSince = m_Time;

    const auto frame = routine.outermost->m_Frame;
    if (frame.promise().m_Error)
        Log::Exception(Log::k_UnhandledException, frame.promise().m_Error);
    if (frame.done() || routine.stopped)
        routine.Stop();
}

} // namespace Quarn

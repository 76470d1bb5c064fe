#pragma once

#include "engine/scene/FrameTime.h"
#include "engine/scene/Routine.h"

#include <optional>
#include <vector>

namespace Quarn {

class Component;

/// A started routine, with whatever routines it is awaiting.
struct RunningRoutine {
    std::optional<Routine> outermost;
    std::coroutine_handle<> innermost;
    Component* owner = nullptr;
    RoutineWait wait;
    FrameTime waitingSince;
    bool executing = false;
    bool stopped = false;

    void Stop();
};

/// Resumes a scene's routines, in the order they were started.
class RoutineRunner {
public:
    enum class Turn { FixedStep, Frame, EndOfFrame };

    explicit RoutineRunner(const FrameTime& time) : m_Time(time) {}

    RoutineHandle Start(Component& owner, Routine routine);
    void StopAll(const Component& owner);
    void Resume(Turn turn);

private:
    bool IsDue(RunningRoutine& routine, Turn turn) const;
    void Step(RunningRoutine& routine);

    const FrameTime& m_Time;
    std::vector<std::shared_ptr<RunningRoutine>> m_Routines;
};

} // namespace Quarn

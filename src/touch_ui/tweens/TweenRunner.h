#pragma once

#include "core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "touch_ui/tweens/Tween.h"

#include "platform/Log.h"

#include <memory>

namespace Quarn {

/// Runs one tween at a time on the routines of a host component, a step a frame.
///
/// The host owns a running tween: dropping the runner leaves it running, and it ends with the host. A listener may
/// start another tween on the same runner, or destroy the host.
template <class T>
class TweenRunner {
public:
    void Init(Component& host) { m_RoutineContainer = &host; }

    /// Replaces any current run. Without `startImmediately` the run waits for `PlayTween` or `RestartTween`.
    void StartTween(T info, EaseType easeType = EaseType::Linear, bool startImmediately = true,
                    TweenLoopType loopType = TweenLoopType::Clamp) {
        if (!m_RoutineContainer) {
            Log::Warning("Routine container not configured... did you forget to call Init?");
            return;
        }
        StopTween();
        m_Run.reset();
        if (!m_RoutineContainer->Owner().IsActive()) {
            info.TweenValue(1.0f);
            return;
        }
        m_Run = std::make_shared<Run>(std::move(info), easeType, loopType);
        if (startImmediately)
            Hand();
    }

    /// Hands the run to the host, if the host is active. A run goes on from where it stood; a finished one stays so.
    void PlayTween() {
        if (m_Run && m_RoutineContainer && m_RoutineContainer->Owner().IsActive())
            Hand();
    }
    /// As `PlayTween`, without asking whether the host is active.
    void RestartTween() {
        if (m_Run && m_RoutineContainer)
            Hand();
    }
    void StopTween() {
        if (m_Run)
            ++m_Run->drivers;
        m_Routine.Stop();
    }
    void PauseTween() {
        if (m_Run)
            m_Run->paused = true;
    }
    void ResumeTween() {
        if (m_Run)
            m_Run->paused = false;
    }

    bool IsRunning() const { return m_Routine.IsRunning(); }
    bool IsPaused() const { return m_Run && m_Run->paused; }

private:
    struct Run {
        Run(T info, EaseType ease, TweenLoopType loop) : info(std::move(info)), ease(ease), loop(loop) {}

        T info;
        EaseType ease;
        TweenLoopType loop;
        float elapsed = 0.0f;
        bool paused = false;
        bool finished = false;
        /// Each routine that drives the run takes a number; only the latest may go on.
        int drivers = 0;
    };

    void Hand() {
        StopTween();
        if (!m_Run->finished)
            m_Routine = m_RoutineContainer->StartRoutine(Drive(m_Run, *m_RoutineContainer, ++m_Run->drivers));
    }

    /// Owns the run rather than this runner, which may be dropped while the tween goes on.
    static Routine Drive(std::shared_ptr<Run> run, Component& host, int driver) {
        if (!run->info.ValidOnChangedTarget()) {
            run->finished = true;
            co_return;
        }
        // Whether the run goes on after a listener had its say.
        const auto current = [&] { return run->drivers == driver; };
        while (true) {
            bool waited = false;
            while (true) {
                if (run->elapsed >= run->info.duration()) {
                    run->info.TweenValue(1.0f);
                    if (!current())
                        co_return;
                    break;
                }
                if (!run->paused) {
                    const FrameTime& time = host.Time();
                    run->elapsed += run->info.ignoreTimeScale() ? time.unscaledDelta : time.delta;
                    run->info.TweenValue(Ease(run->ease, std::clamp(run->elapsed / run->info.duration(), 0.0f, 1.0f)));
                    if (!current())
                        co_return;
                }
                co_await NextFrame{};
                waited = true;
            }
            if (run->loop != TweenLoopType::Loop || run->paused)
                break;
            run->elapsed = 0.0f;
            // A pass of no length still takes a frame, or the loop would never let the frame end.
            if (!waited)
                co_await NextFrame{};
        }
        run->finished = true;
    }

    Handle<Component> m_RoutineContainer;
    std::shared_ptr<Run> m_Run;
    RoutineHandle m_Routine;
};

} // namespace Quarn

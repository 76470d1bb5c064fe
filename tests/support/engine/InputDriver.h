#pragma once

#include "engine/input/Input.h"

#include <functional>
#include <set>

namespace Quarn {

/// A user's hands. Every operation queues the events that a real device would and runs the frames they take.
/// Positions are screen pixels from the bottom left.
class InputDriver {
public:
    static constexpr float k_FrameSeconds = 0.02f;
    static constexpr int k_DragFrames = 8;

    /// A finger's way across the screen.
    struct Stroke {
        Vec2 from;
        Vec2 to;
    };

    /// @param step runs one frame; without it the scene is stepped by `k_FrameSeconds`
    explicit InputDriver(Scene& scene, std::function<void()> step = {});
    virtual ~InputDriver() = default;
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    /// Queues one event and runs one frame.
    void Send(InputEvent event);
    void Step(int frames = 1) const;
    /// Runs frames until that much of the scene's time has passed.
    void Wait(double seconds) const;
    /// Queues every event that `events` sends and then runs one frame for all of them, as a frame slow enough to take
    /// in all that came meanwhile does. `events` runs no frames of its own.
    void InOneFrame(const std::function<void()>& events);

    void MoveMouse(Vec2 position);
    void PressMouse(MouseButton button = MouseButton::Left);
    void ReleaseMouse(MouseButton button = MouseButton::Left);
    void Click(Vec2 position, MouseButton button = MouseButton::Left);
    void DoubleClick(Vec2 position);
    void Drag(Vec2 from, Vec2 to, MouseButton button = MouseButton::Left, int frames = k_DragFrames);
    void Wheel(float notches);

    void PressKey(Key key);
    void ReleaseKey(Key key);
    /// Presses and releases. Hold a modifier with `PressKey` first.
    void HitKey(Key key);
    void Type(std::string text);

    void FingerDown(TouchId id, Vec2 position);
    void FingerMove(TouchId id, Vec2 position);
    void FingerUp(TouchId id, Vec2 position);
    void Tap(Vec2 position);
    /// Puts one finger down for each stroke, moves them together and lifts them.
    void Swipe(const std::vector<Stroke>& strokes, int frames = k_DragFrames);
    /// Two fingers side by side about a centre, from one gap between them to another.
    void Pinch(Vec2 center, float fromGap, float toGap, int frames = k_DragFrames);

protected:
    /// Hands one event to the program as its device would, without running a frame: here, straight to the input
    /// system.
    virtual void Queue(InputEvent event);

private:
    void SendButton(MouseButton button, bool pressed, int clickCount = 1);
    void SendKey(Key key, bool pressed);

    Scene& m_Scene;
    Input& m_Input;
    std::function<void()> m_Step;
    Vec2 m_MousePosition{};
    std::set<Key> m_HeldKeys;
    bool m_Holding = false;
};

} // namespace Quarn

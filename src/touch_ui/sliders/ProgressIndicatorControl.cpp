/*
 * Shows progress as a radial fill, or as a spinning quarter arc, and keeps two end caps on the
 * arc's ends. Both modes run through one tween runner, whose callbacks change the picture or the
 * background angle and then place the caps again. `m_CurrentProgress` records filling only, so a
 * fill that follows a spin resumes from the last real progress.
 */
#include "touch_ui/sliders/ProgressIndicatorControl.h"

#include "engine/widgets/Picture.h"

#include <cmath>

namespace Quarn {

ProgressIndicatorControl::ProgressIndicatorControl(float loopingDuration)
    : m_ProgressBgImage(GetWidget().Find("Background")),
      m_ProgressImage(&GetWidget().Find("Progress")->Owner().Get<Picture>()),
      m_LeftCorner(GetWidget().Find("Left Corner")),
      m_RightCorner(GetWidget().Find("Right Corner")),
      m_LoopingDuration(loopingDuration) {
    m_TweenRunner.Init(*this);
    m_ProgressImage->SetFillAmount(0.0f);
    UpdateCorners();
}

void ProgressIndicatorControl::SetProgress(float progress, bool instant) {
    if (m_ProgressBgImage)
        m_ProgressBgImage->SetAngle(0.0f);
    if (instant) {
        // A tween still running would overwrite the new amount on its next tick, so it is stopped
        // first.
        m_TweenRunner.StopTween();
        m_ProgressImage->SetFillAmount(progress);
        m_CurrentProgress = progress;
        UpdateCorners();
        return;
    }
    FloatTween tween;
    tween.startValue = m_CurrentProgress;
    tween.targetValue = progress;
    tween.SetDuration(0.1f);
    tween.SetIgnoreTimeScale(true);
    tween.AddOnChangedCallback([this](float value) {
        // Stored on each tick, so that a call made during a fill continues from what is visible:
        // halfway from 0.4 to 0.8 the next one starts at 0.6.
        m_CurrentProgress = value;
        m_ProgressImage->SetFillAmount(value);
        UpdateCorners();
    });
    m_TweenRunner.StartTween(std::move(tween), EaseType::Linear);
}

void ProgressIndicatorControl::StartLooping() {
    // Set on the picture alone; `m_CurrentProgress` keeps its value for the next fill.
    m_ProgressImage->SetFillAmount(0.25f);
    FloatTween tween;
    tween.startValue = 0.0f;
    // A full turn ends where it began, so the loop restarts without a visible jump. Negative
    // angles turn clockwise.
    tween.targetValue = -360.0f;
    tween.SetDuration(m_LoopingDuration);
    tween.SetIgnoreTimeScale(true);
    tween.AddOnChangedCallback([this](float angle) {
        if (m_ProgressBgImage)
            m_ProgressBgImage->SetAngle(angle);
        UpdateCorners();
    });
    m_TweenRunner.StartTween(std::move(tween), EaseType::Linear, true, TweenLoopType::Loop);
}

// Stops a running fill as well, and leaves the angle and the amount as they are until the next
// call.
void ProgressIndicatorControl::StopLooping() {
    m_TweenRunner.StopTween();
}

void ProgressIndicatorControl::UpdateCorners() {
    if (!m_LeftCorner || !m_RightCorner)
        return;
    const PictureStyle& style = m_ProgressImage->style;
    static constexpr Vec2 k_Directions[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const int origin = static_cast<int>(style.fillOrigin);
    // The origins 0 to 3 stand for bottom, right, top and left. Another number gives a zero
    // vector, which puts both caps in the middle.
    const Vec2 direction = origin >= 0 && origin < 4 ? k_Directions[origin] : Vec2(0.0f);
    const Widget& image = m_ProgressImage->GetWidget();
    const float q = glm::radians(image.Angle());
    const auto turn = [](Vec2 v, float radians) {
        return Vec2(v.x * std::cos(radians) - v.y * std::sin(radians),
                    v.x * std::sin(radians) + v.y * std::cos(radians));
    };
    // Keeps the caps inside the ring's outer edge: a ring 100 wide with caps 10 wide gives 45.
    const float reach = 0.5f * (image.Size().x - m_LeftCorner->Size().x);
    const Vec2 left = turn(direction, q) * reach;
    const float leftAngle = image.Angle() + static_cast<float>(origin) * 90 + 180;
    const float sweep = m_ProgressImage->FillAmount() * 360 * (style.fillClockwise ? -1.0f : 1.0f);
    m_LeftCorner->SetAnchoredPosition(left);
    m_LeftCorner->SetAngle(leftAngle);
    // The right cap is the left one turned by the filled angle. A clockwise quarter from the top
    // sweeps -90 degrees and takes (0, 45) to (45, 0).
    m_RightCorner->SetAnchoredPosition(turn(left, glm::radians(sweep)));
    m_RightCorner->SetAngle(leftAngle + sweep);
}

} // namespace Quarn

#pragma once

#include "engine/widgets/WidgetPart.h"
#include "touch_ui/tweens/TweenRunner.h"

namespace Quarn {

class Picture;

/// A ring that fills to a fraction, or spins a quarter arc while the amount is unknown. Its children are
/// "Background" (which turns while spinning), "Progress" (a radial fill) and the round end caps "Left Corner" and
/// "Right Corner".
class ProgressIndicatorControl final : public WidgetPart {
public:
    explicit ProgressIndicatorControl(float loopingDuration = 2.0f);

    void SetProgress(float progress, bool instant = false);
    void StartLooping();
    void StopLooping();
    float currentProgress() const { return m_CurrentProgress; }

private:
    void UpdateCorners();

    Handle<Widget> m_ProgressBgImage;
    Handle<Picture> m_ProgressImage;
    Handle<Widget> m_LeftCorner;
    Handle<Widget> m_RightCorner;
    float m_LoopingDuration;
    float m_CurrentProgress = 0.0f;
    /// Filling and spinning share it, so that either stops the other.
    TweenRunner<FloatTween> m_TweenRunner;
};

} // namespace Quarn

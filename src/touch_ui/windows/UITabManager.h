#pragma once

#include "engine/widgets/WidgetPart.h"
#include "touch_ui/tweens/TweenRunner.h"

#include <vector>

namespace Quarn {

class DialogWindow;

/// Shows one of several windows as tabs by sliding the strip that holds them side by side, a tab width apart.
class UITabManager final : public WidgetPart {
public:
    static constexpr float k_MoveWindowTransitionDuration = 0.2f;

    UITabManager(Widget& dialogContainer, std::vector<DialogWindow*> nestedDialogs);

    int activeTabIndex() const { return m_ActiveTabIndex; }
    void SetActiveTab(int tabIndex, bool instant = false);

private:
    void Slide(float step);
    void Finish();

    int m_ActiveTabIndex = -1;
    Handle<Widget> m_DialogContainer;
    std::vector<Handle<DialogWindow>> m_NestedDialogs;
    Handle<DialogWindow> m_ActiveDialog;
    TweenRunner<FloatTween> m_MoveWindowTweenRunner;
    float m_StartXPos = 0.0f;
};

} // namespace Quarn

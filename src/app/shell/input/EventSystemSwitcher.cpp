#include "app/shell/input/EventSystemSwitcher.h"

#include "app/state/UIStateManager.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Visual.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetSystem.h"

namespace Quarn {

EventSystemSwitcher::EventSystemSwitcher() {
    m_State = UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnState(state); });
}

void EventSystemSwitcher::OnState(const UIStateData& state) {
    if (m_LastState == state)
        return;
    m_LastState = state;
    WidgetSystem& widgets = GetScene().System<WidgetSystem>();
    widgets.SetRayInputEnabled(state.VREnable);
    widgets.SetScreenInputEnabled(!state.VREnable);
}

GUIZTestAttribute::GUIZTestAttribute(CompareFunction compare) : m_CompareFunction(compare) {}

void GUIZTestAttribute::OnStart() {
    Widget* widget = Owner().Find<Widget>();
    Visual* visual = widget ? widget->parts.visual.Get() : nullptr;
    if (!visual)
        return;
    // The interface's renderer knows only whether a visual is tested against the scene's depth: "always" draws it
    // over the model, and every other comparison lets the model hide it.
    visual->SetDepthTest(m_CompareFunction != CompareFunction::Always);
}

} // namespace Quarn

#include "engine/widgets/controls/Control.h"

#include "engine/widgets/Picture.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/WidgetSystem.h"

namespace Quarn {

Control::Control() {
    // These are heard even while the control is not usable, or a control locked in mid-press would stay pressed.
    Widget& widget = GetWidget();
    m_Listeners += widget.On(PointerAction::Enter).Subscribe([this] { Count(m_Hovers, 1); });
    m_Listeners += widget.On(PointerAction::Exit).Subscribe([this] { Count(m_Hovers, -1); });
    for (const auto& [action, step] : {std::pair(PointerAction::Down, 1), std::pair(PointerAction::Up, -1)}) {
        m_Listeners += widget.On(action).Subscribe([this, step = step](const PointerEvent& event) {
            if (event.IsPrimary())
                Count(m_Presses, step);
        });
    }
}

void Control::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    ShowState();
}

bool Control::IsUsable() const {
    return m_Interactable && IsEnabled() && GetWidget().TakesInput();
}

bool Control::IsSelected() const {
    return Widgets().Selected() == this;
}

Picture* Control::Face() const {
    return m_Face ? m_Face.Get() : Owner().Find<Picture>();
}

void Control::SetFace(Picture& face) {
    if (Picture* previous = Face())
        previous->SetVeil(k_Transparent);
    m_Face = face;
    ShowState();
}

void Control::SetFeedback(bool feedback) {
    m_Feedback = feedback;
    ShowState();
}

void Control::Listen(PointerAction action, std::function<void(const PointerEvent&)> handler) {
    m_Listeners += GetWidget().On(action).Subscribe([this, handler = std::move(handler)](const PointerEvent& event) {
        if (event.IsPrimary() && IsUsable())
            handler(event);
    });
}

Color Control::Veil() const {
    return !IsHovered() ? k_Transparent : IsPressed() ? GetTheme().pressVeil : GetTheme().hoverVeil;
}

void Control::Count(int& counter, int step) {
    counter = std::max(0, counter + step);
    ShowState();
}

void Control::ShowState() {
    GetWidget().SetDimmed(m_Feedback && !m_Interactable);
    if (Picture* face = Face())
        face->SetVeil(m_Feedback && m_Interactable ? Veil() : k_Transparent);
}

} // namespace Quarn

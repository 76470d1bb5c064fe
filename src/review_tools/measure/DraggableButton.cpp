#include "review_tools/measure/DraggableButton.h"

namespace Quarn {

DraggableButton::DraggableButton() {
    Widget& widget = GetWidget();
    const auto at = [](const PointerEvent& event) { return Vec3(event.position, 0); };
    // A press that never moves is no drag, but the pad still takes it, so that it never reaches the model below.
    m_Triggers += widget.On(PointerAction::Down).Subscribe([this](const PointerEvent&) { m_Selected = true; });
    m_Triggers += widget.On(PointerAction::Up).Subscribe([this](const PointerEvent&) { m_Selected = false; });
    m_Triggers += widget.On(PointerAction::BeginDrag).Subscribe([this, at](const PointerEvent& event) {
        m_Selected = true;
        m_OnBeginDrag.Raise(at(event));
    });
    m_Triggers +=
        widget.On(PointerAction::Drag).Subscribe([this, at](const PointerEvent& event) { m_OnDrag.Raise(at(event)); });
    m_Triggers += widget.On(PointerAction::EndDrag).Subscribe([this, at](const PointerEvent& event) {
        m_Selected = false;
        m_OnEndDrag.Raise(at(event));
    });
}

} // namespace Quarn

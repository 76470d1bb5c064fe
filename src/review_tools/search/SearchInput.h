#pragma once

#include "app/state/actions/ActionTypes.h"
#include "core/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace Quarn {

class Button;
class TextField;

/// A dialog's search field: the text goes to the store as `action` once typing pauses, the cancel button empties the
/// field, and the keyboard does not move the camera while the field has the focus.
class SearchInput {
public:
    static constexpr float k_Delay = 0.2f;

    SearchInput(Component& owner, TextField& field, Button* cancel, ActionTypes action);

    /// The field's text now, which the store learns of after the delay.
    std::string Text() const;
    void Clear();

private:
    void OnTextChanged(std::string text);
    void SetMoveEnabled(bool moveEnabled);

    Component& m_Owner;
    Handle<TextField> m_Field;
    ActionTypes m_Action;
    RoutineHandle m_SearchRoutine;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn

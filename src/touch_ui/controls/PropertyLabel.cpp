/*
 * Adapts the text label on the same object to the property interfaces; the label holds the only
 * copy of the string, so reads and writes go straight to it.
 */
#include "touch_ui/controls/PropertyLabel.h"

#include "engine/widgets/Label.h"

namespace Quarn {

PropertyLabel::PropertyLabel() : m_Text(&Owner().Get<Label>()) {}

std::string PropertyLabel::label() const {
    return m_Text->Text();
}

void PropertyLabel::SetLabel(std::string label) {
    m_Text->SetText(std::move(label));
}

PropertyValueLabel::PropertyValueLabel() : m_Text(&Owner().Get<Label>()) {}

std::string PropertyValueLabel::value() const {
    return m_Text->Text();
}

void PropertyValueLabel::SetValue(std::string value) {
    m_Text->SetText(std::move(value));
}

void PropertyValueLabel::SetObjectValue(const std::any& value) {
    // The cast comes before `SetValue`, so a value of another type throws with the old text kept.
    SetValue(value.has_value() ? std::any_cast<std::string>(value) : std::string());
}

} // namespace Quarn

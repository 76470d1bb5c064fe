#pragma once

#include "engine/widgets/WidgetPart.h"
#include "touch_ui/controls/PropertyValue.h"

namespace Quarn {

class Label;

/// The label of a property row: the text label on its own object.
class PropertyLabel final : public WidgetPart, public IPropertyLabel {
public:
    PropertyLabel();

    std::string label() const override;
    void SetLabel(std::string label) override;

private:
    Handle<Label> m_Text;
};

/// A value shown as text, which the user does not change.
class PropertyValueLabel final : public WidgetPart, public IPropertyValueOf<std::string> {
public:
    PropertyValueLabel();

    std::string value() const override;
    void SetValue(std::string value);
    /// Takes a string, or an empty value for no text.
    void SetObjectValue(const std::any& value) override;
    /// The user never changes a label, so the callback never runs.
    Subscription AddListener(std::function<void()>) override { return {}; }

private:
    Handle<Label> m_Text;
};

} // namespace Quarn

#pragma once

#include "app/state/records/UIStateData.h"
#include "engine/scene/Component.h"
#include "touch_ui/dial/DialScaling.h"

#include <optional>

namespace Quarn {

class Button;
class DialControl;
class Label;
struct UIStateData;

/// Names a scale by its place in the list: "1 : 100" for 5.
class ARLabelConverter final : public ILabelConverter {
public:
    std::string ConvertSelectedValLabel(float value, bool isInteger) const override;
    std::string ConvertTickLabels(float value) const override;
};

/// The dial of architectural scales, from 1 : 1 to 1 : 5000, with a reset to the default and a way back to the bar
/// that opened it.
class ARScaleRadialUIController final : public Component {
public:
    static constexpr int m_NumScales = 12;
    /// The bar to go back to; the bar that opens the dial writes it.
    static inline ToolbarType m_previousToolbar = ToolbarType::ARSidebar;

    ARScaleRadialUIController(DialControl& dial, Button& mainButton, Button& resetButton, Label& scaleText);

    /// The list index of a scale, or -1 for one that is not listed.
    static int IndexOf(ArchitectureScale scale);
    static std::string Text(ArchitectureScale scale);
    /// The list index that a value of the dial stands for: the nearest, a half going to the even one; -1 off the list.
    static int IndexAt(float dialValue);

private:
    void OnStart() override;
    void OnStateChanged(const UIStateData& state);
    void OnDialValueChanged(float value);

    Handle<DialControl> m_ScaleDialControl;
    Handle<Button> m_MainButton;
    Handle<Button> m_ResetButton;
    Handle<Label> m_ARScaleText;
    ArchitectureScale m_DefaultScale = ArchitectureScale::OneToOneHundred;
    std::optional<ArchitectureScale> m_CurrentScale;
    std::optional<bool> m_ShowScaleReference;
    ARLabelConverter m_LabelConverter;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn

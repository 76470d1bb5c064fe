#pragma once

#include "app/state/records/UIStateData.h"
#include "engine/scene/Component.h"
#include "engine/widgets/Visual.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace Quarn {

class Label;
class MinMaxPropertyControl;
class ShellLayout;
class ToolButton;
class UIStateManager;
class Widget;

/// The sun-study dialog: time of day, day of the year, UTC offset, latitude, longitude and north angle. In static mode
/// the first five rest, dimmed, and the sun keeps the angles it was turned to.
class SunStudyUIController final : public Component {
public:
    enum Field { TimeOfDay, DayOfYear, UtcOffset, Latitude, Longitude, NorthAngle, k_FieldCount };

    /// Builds the dialog beside the left bar, and its button.
    static SunStudyUIController& Build(ShellLayout& shell, UIStateManager& store);

    SunStudyUIController(UIStateManager& store, std::array<Handle<MinMaxPropertyControl>, k_FieldCount> controls,
                         std::array<Handle<Label>, k_FieldCount> valueTexts, Handle<Widget> staticPanel,
                         Handle<ToolButton> dialogButton = {});

    /// What the dialog's button does.
    void ToggleDialog();

private:
    void OnStateChanged(const UIStateData& state);
    void OnControlChanged(Field field, int value);
    /// Fades the five fields of time and place, which take no effect while the sun is turned by hand.
    void SetTimeAndPlaceAlpha(float alpha);

    UIStateManager& m_Store;
    /// Shows its selected look while the dialog is open.
    Handle<ToolButton> m_DialogButton;
    std::array<Handle<MinMaxPropertyControl>, k_FieldCount> m_Controls;
    /// What each field shows; its control keeps the bare number, from which a drag starts.
    std::array<Handle<Label>, k_FieldCount> m_ValueTexts;
    /// Laid over the fields of time and place in static mode, so that they take no taps.
    Handle<Widget> m_Panel;
    /// Each label and picture of those fields, with its colour as built.
    std::vector<std::pair<Handle<Visual>, Color>> m_TimeAndPlaceLook;
    std::optional<SunStudyData> m_LastShown;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn

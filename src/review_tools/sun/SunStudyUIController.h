#pragma once

#include "app/state/records/UIStateData.h"
#include "engine/scene/Component.h"

#include <array>
#include <optional>

namespace Quarn {

class MinMaxPropertyControl;
class ShellLayout;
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
                         Handle<Widget> staticNote);

    /// What the dialog's button does.
    void ToggleDialog();

private:
    void OnStateChanged(const UIStateData& state);
    void OnControlChanged(Field field, int value);

    UIStateManager& m_Store;
    std::array<Handle<MinMaxPropertyControl>, k_FieldCount> m_Controls;
    Handle<Widget> m_Panel;
    std::optional<SunStudyData> m_LastShown;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn

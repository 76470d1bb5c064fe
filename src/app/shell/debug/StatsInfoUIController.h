#pragma once

#include "app/state/records/ApplicationStateData.h"
#include "app/state/records/DialogTypes.h"
#include "app/state/records/ToolState.h"
#include "app/state/records/UIDebugStateData.h"
#include "engine/widgets/WidgetPart.h"

#include <array>
#include <optional>

namespace Quarn {

class DropDown;
class Label;
class ShellLayout;
class ToolButton;

/// "00" to "99", so that the figures of every frame make no new text.
const std::array<std::string, 100>& TwoDigitTexts();

/// The statistics dialog: frame rates and the counts of what streamed in.
class StatsInfoUIController final : public WidgetPart {
public:
    static constexpr int k_TargetFrameRate = 60;

    StatsInfoUIController();

private:
    void Show(const StatsInfoData& stats);

    std::array<Handle<Label>, 3> m_FrameRates;
    std::array<Handle<Label>, 9> m_Counts;
    std::optional<StatsInfoData> m_Shown;
    Subscription m_Debug;
};

/// The debug options dialog: the quality level, fixed or automatic, and the streaming switches.
class DebugOptionsUIController final : public WidgetPart {
public:
    static constexpr const char* AUTO_QUALITY_FORMAT = "{} (auto)";

    DebugOptionsUIController();

private:
    Handle<DropDown> m_Quality;
    Handle<Label> m_QualityText;
    std::optional<DebugOptionsData> m_CurrentsDebugOptionsData;
    Subscriptions m_Subscriptions;
};

/// The info bar's button: statistics or debug options by the tool state's info type; a long press chooses between them.
class InfoButtonController final : public Component {
public:
    explicit InfoButtonController(ToolButton& button);

private:
    Handle<ToolButton> m_Button;
    std::optional<ToolState> m_CurrentToolState;
    Subscriptions m_Subscriptions;
};

/// Builds the info button, the info choice and both dialogs in the shell.
void BuildInfoPanels(ShellLayout& shell);

} // namespace Quarn

/*
 * Builds the statistics and debug dialogs, the picker between them and the bar button that opens
 * them, and keeps the button and both dialogs in step with the UI store. The layout functions name
 * their widgets and the controllers find them again by those names, so a name has to be changed in
 * both places. A change made in a control is dispatched, and the state that comes back sets the
 * control. The picker stores its choice as infoType, which decides what the next click on the
 * button opens and which icon it shows.
 */
#include "app/shell/debug/StatsInfoUIController.h"

#include "app/shell/buttons/ShellElements.h"
#include "app/shell/buttons/ToolButton.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/state/UIStateManager.h"
#include "engine/render/QualityLevel.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/DropDown.h"
#include "touch_ui/TouchElements.h"
#include "touch_ui/controls/SlideToggle.h"
#include "touch_ui/windows/IDialog.h"

#include <fmt/format.h>

namespace Quarn {
namespace {

using namespace Ui;

// Shared by the figures and the captions above them, which keeps the columns aligned.
constexpr float k_FigureWidth = 60;
constexpr const char* k_CountGroups[] = {"Assets", "Instances", "Scene objects"};

Element Figure(std::string name) {
    return Body("00").Named(std::move(name)).Width(k_FigureWidth).Align(TextAlign::Right);
}

Element FigureRow(std::string label, std::array<std::string, 3> names) {
    const Theme& theme = GetTheme();
    // Built before label is moved into the caption, after which its text can no longer be relied
    // on.
    std::string rowName = label + " row";
    return Row({Caption(std::move(label)).Tint(theme.textMuted).Grow(), Figure(names[0]), Figure(names[1]),
                Figure(names[2])})
        .Named(std::move(rowName));
}

// The rows carry the names "fps 0" to "fps 2" and "count 0" to "count 8", which
// StatsInfoUIController looks up when it is attached.
Element StatsDialog() {
    const Theme& theme = GetTheme();
    Elements content{Row({Spacer(), Caption("max").Width(k_FigureWidth).Align(TextAlign::Right).Tint(theme.textFaint),
                          Caption("avg").Width(k_FigureWidth).Align(TextAlign::Right).Tint(theme.textFaint),
                          Caption("min").Width(k_FigureWidth).Align(TextAlign::Right).Tint(theme.textFaint)}),
                     FigureRow("Frame rate", {"fps 0", "fps 1", "fps 2"}), Divider(),
                     Row({Spacer(), Caption("added").Width(k_FigureWidth).Align(TextAlign::Right).Tint(theme.textFaint),
                          Caption("changed").Width(k_FigureWidth).Align(TextAlign::Right).Tint(theme.textFaint),
                          Caption("removed").Width(k_FigureWidth).Align(TextAlign::Right).Tint(theme.textFaint)})};
    // Three names per group, in the order added, changed, removed: group 1, the instances, gets
    // "count 3", "count 4" and "count 5".
    for (int group = 0; group < 3; ++group) {
        const std::string prefix = "count " + std::to_string(group * 3);
        content.push_back(FigureRow(k_CountGroups[group],
                                    {"count " + std::to_string(group * 3), "count " + std::to_string(group * 3 + 1),
                                     "count " + std::to_string(group * 3 + 2)}));
    }
    content.push_back(Caption(std::string("Version ") + MORVANE_VERSION_TEXT).Tint(theme.textFaint));
    return ShellDialog("Statistics", std::move(content))
        .Named("Statistics")
        .Gap(theme.grid)
        .With<StatsInfoUIController>();
}

/// The streaming filter weighs each priority by 10 unless told otherwise, so the sliders reach well past it.
constexpr MinMaxPropertyControl::Range k_WeightRange{.minFloat = 0, .maxFloat = 20, .minInt = 0, .maxInt = 20};

Element WeightSlider(std::string name) {
    return RangeField(std::move(name), 10, k_WeightRange).Width(150);
}

Element DebugDialog() {
    // Automatic takes entry 0, so quality level i is entry i + 1. DebugOptionsUIController
    // converts in both directions by this rule.
    std::vector<std::string> levels{"Automatic"};
    for (const QualityLevel& level : k_QualityLevels)
        levels.emplace_back(level.name);
    return ShellDialog("Debug options",
                       {Property("Quality", Choice("Quality Choice", levels).Width(150)),
                        Caption().Named("Quality Text").Tint(GetTheme().textMuted),
                        Property("Culling", Switch("Culling", true)),
                        Property("Debug box materials", Switch("Debug Materials")),
                        Property("Static batching", Switch("Static Batching")),
                        Property("Track gestures", Switch("Gestures")), Property("Track AR axes", Switch("AR Axes")),
                        Property("Angle weight", WeightSlider("Angle Weight")),
                        Property("Distance weight", WeightSlider("Distance Weight")),
                        Property("Size weight", WeightSlider("Size Weight"))})
        .Named("Debug Options")
        .With<DebugOptionsUIController>();
}

Element InfoSelect() {
    // Makes a click handler for one info type. The type is copied into the handler, which outlives
    // this call.
    const auto choose = [](InfoType type) {
        return [type] {
            // A copy of the current tools, so that only infoType changes and the active tool stays
            // as it is.
            ToolState tools = UIStateManager::current().stateData().toolState;
            tools.infoType = type;
            Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
            Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
        };
    };
    return Panel("Info Select", {MenuItem("Statistics", "Statistics", "insights").OnClick(choose(InfoType::Info)),
                                 MenuItem("Debug", "Debug options", "bug_report").OnClick(choose(InfoType::Debug))})
        .Width(220);
}

} // namespace

// The table is made on the first call and kept, so showing a rate formats nothing anew. Value 7
// gives "07"; callers must keep the index within 0 to 99.
const std::array<std::string, 100>& TwoDigitTexts() {
    static const std::array<std::string, 100> texts = [] {
        std::array<std::string, 100> made;
        for (int value = 0; value < 100; ++value)
            made[static_cast<std::size_t>(value)] = fmt::format("{:02}", value);
        return made;
    }();
    return texts;
}

// Needs the finished rows of StatsDialog below its widget, because what Find returns is
// dereferenced at once.
StatsInfoUIController::StatsInfoUIController() {
    for (std::size_t index = 0; index < m_FrameRates.size(); ++index)
        m_FrameRates[index] = GetWidget().Find("fps " + std::to_string(index))->Owner().Get<Label>();
    for (std::size_t index = 0; index < m_Counts.size(); ++index)
        m_Counts[index] = GetWidget().Find("count " + std::to_string(index))->Owner().Get<Label>();
    // Figures that arrive while the dialog is closed are dropped without touching m_Shown. The
    // first debug state after it opens is thus compared with what the labels really show.
    m_Debug = UIStateManager::debugStateChanged.Subscribe([this](const UIDebugStateData& debug) {
        // Closed, the dialog stays active but unseen.
        if (const IDialog* window = Owner().Find<IDialog>(); !window || window->open())
            Show(debug.statsInfoData);
    });
}

void StatsInfoUIController::Show(const StatsInfoData& stats) {
    if (m_Shown == stats)
        return;
    // Same order as the captions max, avg and min, and so as "fps 0" to "fps 2".
    const int rates[] = {stats.fpsMax, stats.fpsAvg, stats.fpsMin};
    for (std::size_t index = 0; index < m_FrameRates.size(); ++index) {
        // Keeps the rate inside the table and the label at two digits: 144 is shown as 99, and the
        // colour is worked out from the clamped value too.
        const int rate = std::clamp(rates[index], 0, 99);
        m_FrameRates[index]->SetText(TwoDigitTexts()[static_cast<std::size_t>(rate)]);
        // Red below a third of the target, amber below two thirds.
        const float share = static_cast<float>(rate) / k_TargetFrameRate;
        const Theme& theme = GetTheme();
        m_FrameRates[index]->SetColor(share < 1.0f / 3 ? theme.danger : share < 2.0f / 3 ? theme.warning : theme.text);
    }
    const StreamCountData* groups[] = {&stats.assetsCountData, &stats.instancesCountData, &stats.sceneObjectsCountData};
    // Flattens group and kind into the label's number: the changed scene objects are group 2, kind
    // 1, and go to "count 7". Unlike the rates, counts are not clamped.
    for (std::size_t group = 0; group < 3; ++group) {
        const int values[] = {groups[group]->addedCount, groups[group]->changedCount, groups[group]->removedCount};
        for (std::size_t kind = 0; kind < 3; ++kind)
            m_Counts[group * 3 + kind]->SetText(std::to_string(values[kind]));
    }
    m_Shown = stats;
}

// Binds each control both ways: its handler copies the current record, changes one field and
// dispatches the record, and a second handler sets the control from the store. The named widgets
// must exist already, as in DebugDialog.
DebugOptionsUIController::DebugOptionsUIController() {
    Widget& widget = GetWidget();
    m_Quality = widget.Find("Quality Choice")->Owner().Get<DropDown>();
    m_QualityText = widget.Find("Quality Text")->Owner().Get<Label>();
    m_Subscriptions += m_Quality->valueChanged.Subscribe([](int value) {
        QualityState state = UIStateManager::current().applicationStateData().qualityStateData;
        // Entry 0 turns automatic on and leaves the stored level alone. Entry 3 turns it off and
        // selects level 2.
        state.isAutomatic = value == 0;
        if (value > 0)
            state.qualityLevel = value - 1;
        Dispatcher::Dispatch(ActionTypes::SetQuality, state);
    });
    m_Subscriptions += UIStateManager::applicationStateChanged.Subscribe([this](const ApplicationStateData& data) {
        const QualityState& quality = data.qualityStateData;
        // The level indexes k_QualityLevels below, so a stored value outside the list is pulled to
        // its nearest end; -1 is shown as level 0.
        const std::size_t level =
            static_cast<std::size_t>(std::clamp<int>(quality.qualityLevel, 0, k_QualityLevels.size() - 1));
        const std::string name(k_QualityLevels[level].name);
        m_QualityText->SetText(quality.isAutomatic ? fmt::format(AUTO_QUALITY_FORMAT, name) : name);
        // Set silently, so that following the store is not taken for a choice by the user and
        // dispatched again.
        m_Quality->SetValueSilently(quality.isAutomatic ? 0 : static_cast<int>(level) + 1);
    });

    // Binds one switch to one field of the options, with an optional second action that carries
    // the bare value. The handlers copy field and then, since these parameters are gone by the
    // time a switch is used.
    const auto toggle = [&](const char* name, bool DebugOptionsData::*field, std::optional<ActionTypes> then) {
        SlideToggle& control = widget.Find(name)->Owner().Get<SlideToggle>();
        m_Subscriptions += control.onValueChanged.Subscribe([field, then](bool on) {
            DebugOptionsData options = UIStateManager::current().debugStateData().debugOptionsData;
            options.*field = on;
            // The options go out first, so the stored record already has the new value when the
            // second action is dispatched.
            Dispatcher::Dispatch(ActionTypes::SetDebugOptions, options);
            if (then)
                Dispatcher::Dispatch(*then, on);
        });
        m_Subscriptions += UIStateManager::debugStateChanged.Subscribe(
            [&control, field](const UIDebugStateData& debug) { control.SetOn(debug.debugOptionsData.*field); });
    };
    toggle("Culling", &DebugOptionsData::useCulling, ActionTypes::SetCulling);
    toggle("Debug Materials", &DebugOptionsData::useDebugBoundingBoxMaterials,
           ActionTypes::SetDebugBoundingBoxMaterials);
    toggle("Static Batching", &DebugOptionsData::useStaticBatching, ActionTypes::SetStaticBatching);
    // The last two switches need no action of their own; listeners such as ActiveOnlyInDebug read
    // the option from the debug state.
    toggle("Gestures", &DebugOptionsData::gesturesTrackingEnabled, std::nullopt);
    toggle("AR Axes", &DebugOptionsData::ARAxisTrackingEnabled, std::nullopt);

    // The position in this list is the index into spatialPriorityWeights: 0 for angle, 1 for
    // distance, 2 for size.
    const char* weights[] = {"Angle Weight", "Distance Weight", "Size Weight"};
    for (int axis = 0; axis < 3; ++axis) {
        MinMaxPropertyControl& slider = widget.Find(weights[axis])->Owner().Get<MinMaxPropertyControl>();
        m_Subscriptions += slider.onFloatValueChanged.Subscribe([axis](float value) {
            DebugOptionsData options = UIStateManager::current().debugStateData().debugOptionsData;
            options.spatialPriorityWeights[axis] = value;
            Dispatcher::Dispatch(ActionTypes::SetDebugOptions, options);
            // All the weights are sent together, the two unchanged ones as they were in the store.
            Dispatcher::Dispatch(ActionTypes::SetSpatialPriorityWeights, options.spatialPriorityWeights);
        });
        m_Subscriptions += UIStateManager::debugStateChanged.Subscribe([&slider, axis](const UIDebugStateData& debug) {
            slider.SetValue(debug.debugOptionsData.spatialPriorityWeights[axis]);
        });
    }
}

// A click toggles the dialog that infoType names, and a long press opens the picker. If the
// statistics are open while infoType is Debug, a click switches to the debug options instead of
// closing.
InfoButtonController::InfoButtonController(ToolButton& button) : m_Button(button) {
    m_Subscriptions += m_Button->buttonClicked.Subscribe([] {
        const UIStateData& state = UIStateManager::current().stateData();
        const DialogType dialog =
            state.toolState.infoType == InfoType::Debug ? DialogType::DebugOptions : DialogType::StatsInfo;
        Dispatcher::Dispatch(ActionTypes::OpenDialog, state.activeDialog == dialog ? DialogType::None : dialog);
    });
    m_Subscriptions += m_Button->buttonLongPressed.Subscribe(
        [] { Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::InfoSelect); });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) {
        m_Button->SetSelected(state.activeDialog == DialogType::StatsInfo ||
                              state.activeDialog == DialogType::DebugOptions);
        m_Button->SetInteractable(state.toolbarsEnabled);
        // The icon depends on infoType alone, so it is set again only when the tool state has
        // changed, not on every state.
        if (m_CurrentToolState != state.toolState) {
            m_CurrentToolState = state.toolState;
            m_Button->SetIcon(state.toolState.infoType == InfoType::Debug ? "bug_report" : "insights");
        }
    });
}

// The button comes from BarButton and so already has the ToolButton its controller needs. The
// dialogs are registered under the three types that InfoButtonController dispatches.
void BuildInfoPanels(ShellLayout& shell) {
    Widget& info = shell.AddButton(ButtonSlot::Info, BarButton("Info", "insights"));
    info.Owner().Add<InfoButtonController>(info.Owner().Get<ToolButton>());
    shell.AddDialog(DialogType::StatsInfo, DialogPlace::AboveInfoBar, StatsDialog());
    shell.AddDialog(DialogType::DebugOptions, DialogPlace::AboveInfoBar, DebugDialog());
    shell.AddDialog(DialogType::InfoSelect, DialogPlace::AboveInfoBar, InfoSelect());
}

} // namespace Quarn

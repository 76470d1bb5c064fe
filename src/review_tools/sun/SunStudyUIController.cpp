/*
 * Builds the sun study dialog and keeps it in step with the store. A moved control sends a
 * complete copy of the sun data with one value changed; a state change writes the values back into
 * the controls and their texts. The Field enum is the shared index of the controls, the texts and
 * the shown values, so their orders must agree. Static mode blocks the fields before NorthAngle in
 * three ways: a plate over them, a faded look and a check before dispatching.
 */
#include "review_tools/sun/SunStudyUIController.h"

#include "app/shell/buttons/ShellElements.h"
#include "app/shell/buttons/ToolButton.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/state/SunStudyTexts.h"
#include "app/state/UIStateManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Visual.h"
#include "engine/widgets/builder/Elements.h"
#include "review_tools/sun/SunDials.h"
#include "touch_ui/TouchElements.h"

#include <fmt/format.h>

namespace Quarn {
namespace {

using namespace Ui;

// A day number needs a year to become a date, since day 60 is 29 February in a leap year and 1
// March otherwise. The current UTC year is used.
int Year(const UIStateManager& store) {
    return store.Services().time->UtcNow().ToCivil().year;
}

} // namespace

SunStudyUIController& SunStudyUIController::Build(ShellLayout& shell, UIStateManager& store) {
    // Bind fills these handles as the dialog is built, so the controller that receives them is
    // created after AddDialog.
    std::array<Handle<MinMaxPropertyControl>, k_FieldCount> controls;
    std::array<Handle<Label>, k_FieldCount> texts;
    Handle<Widget> panel;
    const auto field = [&](const char* label, Field index, float minimum, float maximum) {
        return Property(label, RangeFieldWithText(label, 0, {minimum, maximum, minimum, maximum}, FieldNumberType::Int,
                                                  texts[index])
                                   .Bind(controls[index]));
    };
    // The day runs to 366 whatever the year, and the UTC offset is in hundredths of an hour, so
    // -1200 to 1400 means -12 to +14 hours. The north angle stands outside the column because the
    // static plate must not cover it.
    shell.AddDialog(DialogType::SunStudy, DialogPlace::BesideLeftBar,
                    Panel("Sun Study Dialog",
                          {PanelHeader("Sun study"),
                           Column({field("Time", TimeOfDay, 0, 1439), field("Day", DayOfYear, 1, 366),
                                   field("UTC offset", UtcOffset, -1200, 1400), field("Latitude", Latitude, -90, 90),
                                   field("Longitude", Longitude, -180, 180),
                                   Plate("Static Panel", k_Transparent).Fill().Bind(panel)})
                               .Named("Time And Place"),
                           field("North angle", NorthAngle, 0, 359)})
                        .Width(ShellMetrics::k_DialogWidth));
    ToolButton& button =
        shell.AddButton(ButtonSlot::SunStudy, BarButton("Sun Study", "wb_twilight")).Owner().Get<ToolButton>();
    SunStudyUIController& controller =
        shell.Owner()
            .CreateChild("Sun Study Dialog")
            .Add<SunStudyUIController>(store, controls, texts, panel, Handle<ToolButton>(button));
    // The constructor does not connect the button, so a controller made without Build has to be
    // toggled by its caller.
    controller.m_Subscriptions += button.buttonClicked.Subscribe([&controller] { controller.ToggleDialog(); });
    return controller;
}

SunStudyUIController::SunStudyUIController(UIStateManager& store,
                                           std::array<Handle<MinMaxPropertyControl>, k_FieldCount> controls,
                                           std::array<Handle<Label>, k_FieldCount> valueTexts,
                                           Handle<Widget> staticPanel, Handle<ToolButton> dialogButton)
    : m_Store(store),
      m_DialogButton(std::move(dialogButton)),
      m_Controls(std::move(controls)),
      m_ValueTexts(std::move(valueTexts)),
      m_Panel(std::move(staticPanel)) {
    // Relies on the enum order: the fields of time and place come before NorthAngle. A new field
    // placed after it would not be faded.
    for (int index = 0; index < NorthAngle; ++index) {
        MinMaxPropertyControl* control = m_Controls[index].Get();
        // The control's parent is taken as the row, so that the label beside the control fades
        // with it.
        SceneObject* row = control ? control->Owner().Parent() : nullptr;
        if (!row)
            continue;
        // Hidden visuals are included so that they fade too. The colours are recorded before any
        // fading and serve as the full look later.
        for (Visual* visual : row->FindAllInChildren<Visual>(Inactive::Include))
            m_TimeAndPlaceLook.emplace_back(*visual, visual->GetColor());
    }
    // The plate starts hidden; the first state change shows it if the mode is static.
    if (Widget* panel = m_Panel.Get())
        panel->Owner().SetActive(false);
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const auto& state) { OnStateChanged(state); });
    // The index is captured by value, as the loop variable is gone by the time a control changes.
    for (int index = 0; index < k_FieldCount; ++index)
        if (MinMaxPropertyControl* control = m_Controls[index].Get())
            m_Subscriptions += control->onIntValueChanged.Subscribe(
                [this, index](int value) { OnControlChanged(static_cast<Field>(index), value); });
}

// Opens the dialog if it is closed and closes it if it is open, with the status line, toolbar and
// tool following. In help mode the status is cleared and the toolbar and tool are left alone.
void SunStudyUIController::ToggleDialog() {
    const UIStateData& state = m_Store.stateData();
    // Copied before the first dispatch: OpenDialog changes the active dialog, while the lines
    // after it still need to know whether it was open at the tap.
    const bool open = state.activeDialog == DialogType::SunStudy;
    const bool help = state.dialogMode == DialogMode::Help;
    if (!help && !open)
        Dispatcher::Dispatch(ActionTypes::SetStatusMessage,
                             SunStudyTexts::GetTimeStatusMessage(state.sunStudyData, Year(m_Store)));
    else
        Dispatcher::Dispatch(ActionTypes::ClearStatus, std::string());
    Dispatcher::Dispatch(ActionTypes::OpenDialog, open ? DialogType::None : DialogType::SunStudy);
    Dispatcher::Dispatch(ActionTypes::OpenSubDialog, DialogType::None);
    // In VR the dialog still opens and closes, but the toolbar and the active tool stay as they
    // are.
    if (!help && state.navigationState.navigationMode != NavigationMode::VR) {
        // Closing returns to the toolbar held by TimeRadialUIController, which this method reads
        // but does not set.
        Dispatcher::Dispatch(ActionTypes::SetActiveToolbar,
                             open ? TimeRadialUIController::m_previousToolbar : ToolbarType::TimeOfDayYearDial);
        // Read from the store after the dispatches above, and copied whole so that the other tool
        // settings survive the change of the active tool.
        ToolState tools = m_Store.stateData().toolState;
        tools.activeTool = open ? ToolType::None : ToolType::SunstudyTool;
        Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
    }
    Dispatcher::Dispatch(ActionTypes::SetSunStudyMode, false);
}

void SunStudyUIController::OnControlChanged(Field field, int value) {
    // The action carries the whole record, so the copy keeps the values that this control does not
    // own.
    SunStudyData data = m_Store.stateData().sunStudyData;
    // The north angle still counts in static mode, because the light's heading is the sum of north
    // and azimuth.
    if (data.isStaticMode && field != NorthAngle)
        return;
    switch (field) {
    case TimeOfDay:
        data.timeOfDay = value;
        break;
    case DayOfYear:
        data.timeOfYear = value;
        break;
    case UtcOffset:
        data.utcOffset = value;
        break;
    case Latitude:
        data.latitude = value;
        break;
    case Longitude:
        data.longitude = value;
        break;
    case NorthAngle:
        data.northAngle = value;
        break;
    // The count is not a field; nothing is dispatched for it.
    case k_FieldCount:
        return;
    }
    Dispatcher::Dispatch(ActionTypes::SetSunStudy, data);
}

// Scales from the recorded colours and not from the current ones, so repeated changes do not add
// up. A visual built with alpha 0.8 goes to 0.4 at a factor of 0.5 and returns to 0.8 at 1.
void SunStudyUIController::SetTimeAndPlaceAlpha(float alpha) {
    for (const auto& [visual, color] : m_TimeAndPlaceLook)
        if (visual)
            visual->SetColor(color.WithAlpha(color.a * alpha));
}

void SunStudyUIController::OnStateChanged(const UIStateData& state) {
    // Done before the early return below, since the dialog can open or close while the sun data
    // stays the same.
    if (ToolButton* button = m_DialogButton.Get())
        button->SetSelected(state.activeDialog == DialogType::SunStudy);
    const SunStudyData& data = state.sunStudyData;
    // Leaves the controls alone when a state change concerns something else.
    if (m_LastShown && *m_LastShown == data)
        return;
    // The first call passes here whatever the mode, since nothing has been shown yet; later calls
    // do so only when the mode changes.
    if (!m_LastShown || m_LastShown->isStaticMode != data.isStaticMode) {
        if (Widget* panel = m_Panel.Get())
            panel->Owner().SetActive(data.isStaticMode);
        SetTimeAndPlaceAlpha(data.isStaticMode ? 0.5f : 1.0f);
    }
    const int year = Year(m_Store);
    // Each pair holds the bare number for the control and the text for its label. The pairs must
    // stand in the order of Field, because the loop below matches them by index.
    const std::array<std::pair<int, std::string>, k_FieldCount> shown{{
        {data.timeOfDay, SunStudyTexts::GetFormattedMinuteOfDay(data.timeOfDay)},
        {data.timeOfYear, SunStudyTexts::GetFormattedDayOfYear(year, data.timeOfYear)},
        {data.utcOffset, SunDialValues::GetFormattedUtc(data.utcOffset)},
        {data.latitude, fmt::format("{}", data.latitude)},
        {data.longitude, fmt::format("{}", data.longitude)},
        {data.northAngle, fmt::format("{}", data.northAngle)},
    }};
    for (int index = 0; index < k_FieldCount; ++index) {
        if (MinMaxPropertyControl* control = m_Controls[index].Get())
            control->SetValue(shown[index].first);
        if (Label* text = m_ValueTexts[index].Get())
            text->SetText(shown[index].second);
    }
    // Stored last, as the comparisons above need the previous data.
    m_LastShown = data;
}

} // namespace Quarn

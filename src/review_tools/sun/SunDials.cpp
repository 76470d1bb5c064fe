/*
 * Links the sun-study dials to the store in both directions. Turning a dial copies the store's
 * current sun data, changes one field and dispatches the result; a state change then moves the
 * dials to the stored values. The buttons dispatch toolbar, mode, tool and status changes in
 * sequence to pass between the dials or leave them. The time and altitude-azimuth controllers
 * share one static field, the toolbar to return to, which only the time controller updates. The
 * functions in SunDialValues convert between dial positions and stored minutes or days.
 */
#include "review_tools/sun/SunDials.h"

#include "app/state/SunStudyTexts.h"
#include "app/state/UIStateManager.h"
#include "core/DateTime.h"
#include "touch_ui/dial/DialControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Quarn {
namespace SunDialValues {

float HourDialValue(int minuteOfDay) {
    const auto [hour, minute] = SunStudyTexts::GetHourMinute(minuteOfDay);
    return static_cast<float>(hour) + static_cast<float>(minute) / 60;
}

// Rounds instead of cutting, since a fraction such as 20/60 is not exact in a float and could lose
// a minute. A rounded 60 carries into the next hour: 12.995 gives 720 + 60 = 780, which is 13:00.
int MinuteOfDayOf(float value) {
    const float hours = std::trunc(value);
    return static_cast<int>(hours) * 60 + static_cast<int>(std::nearbyint((value - hours) * 60));
}

// Taking one off the day puts the first of a month exactly on its number: 16 June is 6 + 15/30 =
// 6.5.
float MonthDialValue(int year, int dayOfYear) {
    const auto [month, day] = SunStudyTexts::GetMonthDay(year, dayOfYear);
    return static_cast<float>(month) + static_cast<float>(day - 1) / static_cast<float>(DaysInMonth(year, month));
}

int DayOfYearOf(int year, float value) {
    // The dial runs up to 13, but there is no month 13: the clamp keeps such a value in December,
    // and the day clamp below makes it the 31st.
    const int month = static_cast<int>(std::clamp(value, 1.0f, 12.0f));
    const int days = DaysInMonth(year, month);
    // The dial shows day d at (d - 1) / days, so the day is the rounded fraction plus one.
    const int day =
        std::clamp(static_cast<int>(std::nearbyint((value - static_cast<float>(month)) * days)) + 1, 1, days);
    return DateTime::FromCivil({year, month, day}).DayOfYear();
}

std::string GetFormattedUtc(int utcOffset) {
    // Integer division cuts toward zero, so -60 becomes -50 and -20 becomes 0.
    const int quarters = utcOffset / 25 * 25;
    const float hours = static_cast<float>(std::abs(quarters)) / 100;
    const int whole = static_cast<int>(hours);
    // The sign comes from the offset itself because the whole hours of -0:30 are 0 and would lose
    // it. The small addition keeps a float product just under a whole minute from being cut to the
    // one below. 575 reads "5:45", with no plus sign.
    return fmt::format("{}{}:{:02}", quarters < 0 ? "-" : "", whole,
                       static_cast<int>((hours - static_cast<float>(whole)) * 60 + 0.001f));
}

} // namespace SunDialValues

namespace {

bool IsSunDial(ToolbarType toolbar) {
    return toolbar == ToolbarType::TimeOfDayYearDial || toolbar == ToolbarType::AltitudeAzimuthDial;
}

// SetToolState takes a complete state, so the current one is copied and only the active tool
// replaced; the other tool settings survive.
ToolState WithTool(const UIStateManager& store, ToolType tool) {
    ToolState state = store.stateData().toolState;
    state.activeTool = tool;
    return state;
}

} // namespace

TimeRadialUIController::TimeRadialUIController(UIStateManager& store, DialControl& hourDial, DialControl& monthDial)
    : m_Store(store), m_HourDial(hourDial), m_MonthDial(monthDial) {
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const auto& state) { OnStateChanged(state); });
    m_Subscriptions += hourDial.onSelectedValueChanged.Subscribe([this](float value) {
        // Read afresh at each turn of the dial: a copy kept from earlier would undo what the other
        // controls have changed since.
        SunStudyData data = m_Store.stateData().sunStudyData;
        data.timeOfDay = SunDialValues::MinuteOfDayOf(value);
        Send(data);
    });
    m_Subscriptions += monthDial.onSelectedValueChanged.Subscribe([this](float value) {
        SunStudyData data = m_Store.stateData().sunStudyData;
        data.timeOfYear = SunDialValues::DayOfYearOf(Year(), value);
        Send(data);
    });
}

// The sun data is given a day number but no year here, so the current UTC year decides what it
// means: day 60 is 29 February in a leap year and 1 March otherwise.
int TimeRadialUIController::Year() const {
    return m_Store.Services().time->UtcNow().ToCivil().year;
}

void TimeRadialUIController::Send(const SunStudyData& data) {
    Dispatcher::Dispatch(ActionTypes::SetSunStudy, data);
}

// Remembers the starting hour and month for Reset, without minutes and day: a start at 14:45 on 20
// June is kept as 14 and 6. The dials are set to these whole values too.
void TimeRadialUIController::OnStart() {
    const SunStudyData& data = m_Store.stateData().sunStudyData;
    m_DefaultHour = SunStudyTexts::GetHourMinute(data.timeOfDay).hour;
    m_DefaultMonth = SunStudyTexts::GetMonthDay(Year(), data.timeOfYear).month;
    if (DialControl* hour = m_HourDial.Get())
        hour->SetSelectedValue(static_cast<float>(m_DefaultHour));
    if (DialControl* month = m_MonthDial.Get())
        month->SetSelectedValue(static_cast<float>(m_DefaultMonth));
}

void TimeRadialUIController::OnStateChanged(const UIStateData& state) {
    // Has to stay ahead of the early return, since the toolbar can change while the sun data does
    // not. The sun dials are left out, or the main button would lead back to a dial.
    if (!IsSunDial(state.activeToolbar))
        m_previousToolbar = state.activeToolbar;
    if (m_LastSeen && *m_LastSeen == state.sunStudyData)
        return;
    // Recorded before the dials move, so a call that arrives meanwhile with the same data returns
    // at once.
    m_LastSeen = state.sunStudyData;
    if (DialControl* hour = m_HourDial.Get())
        hour->SetSelectedValue(SunDialValues::HourDialValue(state.sunStudyData.timeOfDay));
    if (DialControl* month = m_MonthDial.Get())
        month->SetSelectedValue(SunDialValues::MonthDialValue(Year(), state.sunStudyData.timeOfYear));
}

// Goes to the full hour and the first of the month: 14 and June give minute 840 and day 152, or
// 153 in a leap year. The other fields keep their current values.
void TimeRadialUIController::Reset() {
    SunStudyData data = m_Store.stateData().sunStudyData;
    data.timeOfDay = m_DefaultHour * 60;
    data.timeOfYear = DateTime::FromCivil({Year(), m_DefaultMonth, 1}).DayOfYear();
    Send(data);
}

// Leaves the sun study: back to the remembered toolbar, with the mode off, no active tool and the
// status cleared.
void TimeRadialUIController::MainButton() {
    Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, m_previousToolbar);
    Dispatcher::Dispatch(ActionTypes::SetSunStudyMode, false);
    Dispatcher::Dispatch(ActionTypes::SetToolState, WithTool(m_Store, ToolType::None));
    Dispatcher::Dispatch(ActionTypes::ClearStatus, std::string());
}

// Switches to the altitude and azimuth dials. As these are sun dials too, the remembered toolbar
// stays as it was, and their main button can still return to it.
void TimeRadialUIController::SecondaryButton() {
    Dispatcher::Dispatch(ActionTypes::SetSunStudyMode, true);
    Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, ToolbarType::AltitudeAzimuthDial);
    Dispatcher::Dispatch(ActionTypes::SetToolState, WithTool(m_Store, ToolType::SunstudyTool));
    Dispatcher::Dispatch(ActionTypes::SetStatusMessage,
                         SunStudyTexts::GetAltAzStatusMessage(m_Store.stateData().sunStudyData));
}

AltitudeAzimuthRadialUIController::AltitudeAzimuthRadialUIController(UIStateManager& store, DialControl& altitudeDial,
                                                                     DialControl& azimuthDial)
    : m_Store(store), m_AltitudeDial(altitudeDial), m_AzimuthDial(azimuthDial) {
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const auto& state) { OnStateChanged(state); });
    // Unlike the time dials, these put the dial value into the data without conversion.
    m_Subscriptions += altitudeDial.onSelectedValueChanged.Subscribe([this](float value) {
        SunStudyData data = m_Store.stateData().sunStudyData;
        data.altitude = value;
        Dispatcher::Dispatch(ActionTypes::SetSunStudy, data);
    });
    m_Subscriptions += azimuthDial.onSelectedValueChanged.Subscribe([this](float value) {
        SunStudyData data = m_Store.stateData().sunStudyData;
        data.azimuth = value;
        Dispatcher::Dispatch(ActionTypes::SetSunStudy, data);
    });
}

// Keeps the exact starting angles for Reset, then calls the state handler directly so that the
// dials show the stored values without waiting for a change.
void AltitudeAzimuthRadialUIController::OnStart() {
    const SunStudyData& data = m_Store.stateData().sunStudyData;
    m_DefaultAzimuth = data.azimuth;
    m_DefaultAltitude = data.altitude;
    OnStateChanged(m_Store.stateData());
}

// Sets both dials at each state change, with no test for whether the sun data differs.
void AltitudeAzimuthRadialUIController::OnStateChanged(const UIStateData& state) {
    if (DialControl* azimuth = m_AzimuthDial.Get())
        azimuth->SetSelectedValue(state.sunStudyData.azimuth);
    if (DialControl* altitude = m_AltitudeDial.Get())
        altitude->SetSelectedValue(state.sunStudyData.altitude);
}

void AltitudeAzimuthRadialUIController::Reset() {
    SunStudyData data = m_Store.stateData().sunStudyData;
    data.altitude = m_DefaultAltitude;
    data.azimuth = m_DefaultAzimuth;
    Dispatcher::Dispatch(ActionTypes::SetSunStudy, data);
}

void AltitudeAzimuthRadialUIController::MainButton() {
    Dispatcher::Dispatch(ActionTypes::SetSunStudyMode, false);
    // Shared with the time dial's controller, which keeps it current; until that has seen another
    // toolbar, this is the orbit sidebar.
    Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, TimeRadialUIController::m_previousToolbar);
    Dispatcher::Dispatch(ActionTypes::SetToolState, WithTool(m_Store, ToolType::None));
    Dispatcher::Dispatch(ActionTypes::ClearStatus, std::string());
}

// The way back to the time dials: the mode goes off but the sun-study tool stays active, and the
// status line shows the time instead of the angles.
void AltitudeAzimuthRadialUIController::SecondaryButton() {
    Dispatcher::Dispatch(ActionTypes::SetSunStudyMode, false);
    Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, ToolbarType::TimeOfDayYearDial);
    Dispatcher::Dispatch(ActionTypes::SetToolState, WithTool(m_Store, ToolType::SunstudyTool));
    const int year = m_Store.Services().time->UtcNow().ToCivil().year;
    Dispatcher::Dispatch(ActionTypes::SetStatusMessage,
                         SunStudyTexts::GetTimeStatusMessage(m_Store.stateData().sunStudyData, year));
}

LatLonRadialUIController::LatLonRadialUIController(UIStateManager& store, DialControl& latitudeDial,
                                                   DialControl& longitudeDial)
    : m_Store(store), m_LatitudeDial(latitudeDial), m_LongitudeDial(longitudeDial) {
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const auto& state) { OnStateChanged(state); });
    m_Subscriptions += latitudeDial.onSelectedValueChanged.Subscribe([this](float value) {
        SunStudyData data = m_Store.stateData().sunStudyData;
        // Cut toward zero to whole degrees: 48.9 becomes 48 and -0.5 becomes 0.
        data.latitude = static_cast<int>(value);
        Send(data);
    });
    m_Subscriptions += longitudeDial.onSelectedValueChanged.Subscribe([this](float value) {
        SunStudyData data = m_Store.stateData().sunStudyData;
        data.longitude = static_cast<int>(value);
        Send(data);
    });
}

// The message is built from the data just sent, not read back from the store.
void LatLonRadialUIController::Send(SunStudyData data) {
    Dispatcher::Dispatch(ActionTypes::SetSunStudy, data);
    Dispatcher::Dispatch(ActionTypes::SetStatusMessage,
                         fmt::format("Latitude: {}, Longitude: {}", data.latitude, data.longitude));
}

void LatLonRadialUIController::OnStateChanged(const UIStateData& state) {
    if (DialControl* longitude = m_LongitudeDial.Get())
        longitude->SetSelectedValue(static_cast<float>(state.sunStudyData.longitude));
    if (DialControl* latitude = m_LatitudeDial.Get())
        latitude->SetSelectedValue(static_cast<float>(state.sunStudyData.latitude));
}

// Leaves the status text standing, whereas the secondary button opens the same toolbar and clears
// it.
void LatLonRadialUIController::ToolButton() {
    Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, ToolbarType::AltitudeAzimuthDial);
}

void LatLonRadialUIController::SecondaryButton() {
    Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, ToolbarType::AltitudeAzimuthDial);
    Dispatcher::Dispatch(ActionTypes::ClearStatus, std::string());
}

// Goes to the orbit sidebar whatever toolbar was shown before, and leaves the tool and the
// sun-study mode as they are.
void LatLonRadialUIController::MainButton() {
    Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, ToolbarType::OrbitSidebar);
    Dispatcher::Dispatch(ActionTypes::ClearStatus, std::string());
}

} // namespace Quarn

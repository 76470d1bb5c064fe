#pragma once

#include "app/state/records/DialogTypes.h"
#include "app/state/records/SunStudyData.h"
#include "app/state/records/UIStateData.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace Quarn {

class Button;
class DialControl;
class UIStateManager;

/// What the sun-study dials show and send, as plain numbers.
namespace SunDialValues {

/// The hour dial reads hours and their fractions: 12.5 is 12:30.
float HourDialValue(int minuteOfDay);
int MinuteOfDayOf(float hourDialValue);
/// The month dial reads months and the fraction of the month gone: 1 June is 6.0. From 1 to 13.
float MonthDialValue(int year, int dayOfYear);
/// The day under the dial, never before the one that the dial shows for it: each day is read back as itself.
int DayOfYearOf(int year, float monthDialValue);
/// An offset in hundredths of an hour, cut to a quarter of an hour: -50 reads "-0:30".
std::string GetFormattedUtc(int utcOffset);

} // namespace SunDialValues

/// The time dial: an hour dial and a month dial, with a reset, a main and a secondary button.
class TimeRadialUIController final : public Component {
public:
    /// The last toolbar shown other than the sun dials, to which they return.
    static inline ToolbarType m_previousToolbar = ToolbarType::OrbitSidebar;

    TimeRadialUIController(UIStateManager& store, DialControl& hourDial, DialControl& monthDial);

    void Reset();
    void MainButton();
    void SecondaryButton();

private:
    void OnStart() override;
    void OnStateChanged(const UIStateData& state);
    int Year() const;
    void Send(const SunStudyData& data);

    UIStateManager& m_Store;
    Handle<DialControl> m_HourDial;
    Handle<DialControl> m_MonthDial;
    int m_DefaultHour = 12;
    int m_DefaultMonth = 6;
    std::optional<SunStudyData> m_LastSeen;
    Subscriptions m_Subscriptions;
};

/// The sun turned by hand: an altitude dial and an azimuth dial. It puts the sun in static mode.
class AltitudeAzimuthRadialUIController final : public Component {
public:
    AltitudeAzimuthRadialUIController(UIStateManager& store, DialControl& altitudeDial, DialControl& azimuthDial);

    void Reset();
    void MainButton();
    void SecondaryButton();

private:
    void OnStart() override;
    void OnStateChanged(const UIStateData& state);

    UIStateManager& m_Store;
    Handle<DialControl> m_AltitudeDial;
    Handle<DialControl> m_AzimuthDial;
    float m_DefaultAltitude = 0;
    float m_DefaultAzimuth = 0;
    Subscriptions m_Subscriptions;
};

/// The place of the sun study on two dials. No toolbar shows it yet; it works wherever it is placed.
class LatLonRadialUIController final : public Component {
public:
    LatLonRadialUIController(UIStateManager& store, DialControl& latitudeDial, DialControl& longitudeDial);

    void ToolButton();
    void SecondaryButton();
    void MainButton();

private:
    void OnStateChanged(const UIStateData& state);
    void Send(SunStudyData data);

    UIStateManager& m_Store;
    Handle<DialControl> m_LatitudeDial;
    Handle<DialControl> m_LongitudeDial;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn

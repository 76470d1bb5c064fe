#pragma once

#include "app/state/interfaces/ISunStudyTarget.h"
#include "core/Math.h"
#include "engine/scene/Component.h"
#include "review_tools/sun/SunStudyGeocoding.h"

#include <memory>
#include <string>

namespace Quarn {

class Light;

enum class SunPlacementMode { Geographical, Static };
enum class SunCoordinateMode { Address, DegreesMinutesSeconds, LatitudeLongitude };
enum class SunCoordinateNS { North, South };
enum class SunCoordinateEW { East, West };

/// Turns the sun's light to where the sun stands for a place, a date and a time, and dims it at dusk. In static mode
/// the light keeps the azimuth and altitude that it was given.
class SunStudy final : public Component, public ISunStudyTarget {
public:
    struct Date {
        int year = 2000;
        int month = 1;
        int day = 1;
    };

    /// `geocoding` may be none: then addresses are not looked up. `today` is the local date.
    SunStudy(Date today, float utcOffsetHours, std::shared_ptr<SunStudyGeocoding> geocoding = nullptr);

    SunPlacementMode PlacementMode = SunPlacementMode::Static;
    /// Degrees clockwise from north, kept in [0, 360).
    float Azimuth = 0;
    /// Degrees, kept in [-90, 90].
    float Altitude = 0;
    /// North in the model's ground plane: x is +X, y is +Z.
    Vec2 NorthDirection{0, 1};

    SunCoordinateMode CoordinateMode = SunCoordinateMode::LatitudeLongitude;
    float CoordLatitude = 0;
    float CoordLongitude = 0;
    std::string CoordAddress;
    /// For the user, about the last address look-up.
    std::string GeocodingMessage;
    SunCoordinateNS CoordNS = SunCoordinateNS::North;
    SunCoordinateEW CoordEW = SunCoordinateEW::West;
    int CoordNSDeg = 0, CoordNSMin = 0, CoordNSSec = 0;
    int CoordEWDeg = 0, CoordEWMin = 0, CoordEWSec = 0;

    int Year = 2000, Month = 1, Day = 1;
    int Hour = 12, Minute = 0;
    float UtcOffset = 0;

    /// The light's intensity before dimming; taken from the light when the component is made.
    float Intensity = 1;
    bool ApplyDimming = false;
    /// The last dimming factor, from 0 to 1.
    float Dimming = 0;

    float NorthAngle() const;
    void SetNorthAngle(float degrees);
    static Vec2 GetNorthDirection(float degrees);
    int DayOfYear() const;
    void SetDayOfYear(int day);
    int MinuteOfDay() const { return Hour * 60 + Minute; }
    void SetMinuteOfDay(int minute);

    /// Brings every value into its range: latitude, longitude, date, time and offset.
    void Validate();

    void SetSunStudyData(const SunStudyData& data) override;
    Angles CurrentAngles() const override { return {Altitude, Azimuth}; }

    /// What the per-frame step does: compute, then turn and dim the light.
    void Apply();

private:
    void OnUpdate() override { Apply(); }
    void Compute();
    void LookUpAddress();
    void Finish(SunStudyGeocoding::Request& request);
    void UseCoordinates(const SunStudyGeocoding::LatLong& place);

    Handle<Light> m_SunLight;
    std::shared_ptr<SunStudyGeocoding> m_Geocoding;
    std::unique_ptr<SunStudyGeocoding::Request> m_WaitingOnWebOperation;
    std::string m_CurrentGeocodingAddressRequest;
    bool m_Aborted = false;
    /// The address and key of the last look-up that failed, which is not sent again.
    struct Failure {
        std::string address;
        std::string key;
    };
    std::optional<Failure> m_LastFailure;
};

} // namespace Quarn

/*
 * Turns the light of the owning scene object to the sun's position and scales its brightness. Each
 * Apply clamps the inputs, computes the angles, then writes the rotation and the intensity, so
 * setters may leave values that the next Apply brings into range. Coordinates come from decimal
 * numbers, from degrees, minutes and seconds, or from an address. An address look-up spans several
 * frames: LookUpAddress starts one request, polls it on later calls and passes the finished one to
 * Finish. Until coordinates arrive, the angles are computed from the previous ones.
 */
#include "review_tools/sun/SunStudy.h"

#include "core/DateTime.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "platform/Log.h"
#include "review_tools/sun/SolarPosition.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Quarn {
namespace {

// The first fmod keeps the sign of its input, so adding 360 makes the value positive and the
// second fmod brings it into [0, 360). For example, -30 becomes 330, and 725 becomes 5, then 365,
// then 5.
float WrapDegrees(float degrees) {
    return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
}

// An empty string counts as blank too, since the search then finds nothing.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

/// Minutes and seconds run to 59, and are 0 when the degrees are at their most.
void ClampDms(int& degrees, int& minutes, int& seconds, int most) {
    // The degrees are clamped first because the next two lines compare the clamped value. With a
    // most of 90, an input of 95 degrees 30 minutes becomes 90, 0, 0, so the sum cannot pass the
    // pole.
    degrees = std::clamp(degrees, 0, most);
    minutes = degrees == most ? 0 : std::clamp(minutes, 0, 59);
    seconds = degrees == most ? 0 : std::clamp(seconds, 0, 59);
}

} // namespace

SunStudy::SunStudy(Date today, float utcOffsetHours, std::shared_ptr<SunStudyGeocoding> geocoding)
    : Year(today.year),
      Month(today.month),
      Day(today.day),
      UtcOffset(utcOffsetHours),
      m_Geocoding(std::move(geocoding)) {
    // The owner may have no light yet; Apply then looks for it again.
    m_SunLight = Owner().Find<Light>();
    if (m_SunLight)
        Intensity = m_SunLight->intensity;
}

float SunStudy::NorthAngle() const {
    // Passing x before y measures the angle from the second axis towards the first: {0, 1} gives 0
    // and {1, 0} gives 90.
    const Vec2 north = Normalized(NorthDirection);
    return WrapDegrees(std::atan2(north.x, north.y) * k_RadiansToDegrees);
}

void SunStudy::SetNorthAngle(float degrees) {
    // Only the direction changes; the vector keeps the length it had.
    NorthDirection = glm::length(NorthDirection) * GetNorthDirection(degrees);
}

Vec2 SunStudy::GetNorthDirection(float degrees) {
    // The inverse of NorthAngle: 0 gives {0, 1} and 90 gives {1, 0}.
    const float radians = WrapDegrees(degrees) * k_DegreesToRadians;
    return {std::sin(radians), std::cos(radians)};
}

int SunStudy::DayOfYear() const {
    // The month is clamped before it is used to find the length of that month. The members stay as
    // they are: 31 February 2001 counts as 28 February, which is day 59.
    const int month = std::clamp(Month, 1, 12);
    return DateTime::FromCivil({Year, month, std::clamp(Day, 1, DaysInMonth(Year, month))}).DayOfYear();
}

void SunStudy::SetDayOfYear(int day) {
    // The upper limit depends on Year, so Year must be set first. Day 366 in a year of 365 days
    // becomes 31 December.
    day = std::clamp(day, 1, DaysInYear(Year));
    // Day 1 is 1 January itself, hence the minus one. Day 60 gives 29 February in 2000 and 1 March
    // in 2001.
    const CivilTime date = (DateTime::FromCivil({Year, 1, 1}) + std::chrono::days(day - 1)).ToCivil();
    Month = date.month;
    Day = date.day;
}

void SunStudy::SetMinuteOfDay(int minute) {
    // 1439 is 23:59, so an input of 1500 ends there instead of running into the next day.
    minute = std::clamp(minute, 0, 1439);
    Hour = minute / 60;
    Minute = minute % 60;
}

void SunStudy::Validate() {
    CoordLatitude = std::clamp(CoordLatitude, -90.0f, 90.0f);
    CoordLongitude = std::clamp(CoordLongitude, -180.0f, 180.0f);
    ClampDms(CoordNSDeg, CoordNSMin, CoordNSSec, 90);
    ClampDms(CoordEWDeg, CoordEWMin, CoordEWSec, 180);
    Year = std::clamp(Year, 1950, 2050);
    Month = std::clamp(Month, 1, 12);
    // The limit of the day depends on year and month, so both must be in range before this line.
    Day = std::clamp(Day, 1, DaysInMonth(Year, Month));
    Hour = std::clamp(Hour, 0, 23);
    Minute = std::clamp(Minute, 0, 59);
    UtcOffset = std::clamp(UtcOffset, -12.0f, 14.0f);
}

void SunStudy::SetSunStudyData(const SunStudyData& data) {
    SetMinuteOfDay(data.timeOfDay);
    SetDayOfYear(data.timeOfYear);
    // The data holds hundredths of an hour: 550 becomes 5.5 hours.
    UtcOffset = static_cast<float>(data.utcOffset) / 100;
    CoordLatitude = static_cast<float>(data.latitude);
    CoordLongitude = static_cast<float>(data.longitude);
    SetNorthAngle(static_cast<float>(data.northAngle));
    // In geographical mode the next Compute replaces these two; in static mode they are what the
    // light is turned to.
    Azimuth = data.azimuth;
    Altitude = data.altitude;
    PlacementMode = data.isStaticMode ? SunPlacementMode::Static : SunPlacementMode::Geographical;
    Validate();
}

void SunStudy::Apply() {
    Validate();
    Compute();
    // Compute leaves static angles untouched, so the raw values from SetSunStudyData are brought
    // into range here. An azimuth of 400 becomes 40.
    Azimuth = WrapDegrees(Azimuth);
    Altitude = std::clamp(Altitude, -90.0f, 90.0f);
    // Light travels away from the sun, hence the half turn added to its bearing. With north at 30
    // and an azimuth of 90 the yaw is 300.
    Owner().SetRotation(FromEuler({Altitude, NorthAngle() + Azimuth + 180, 0}));
    // A light found late supplies the undimmed intensity, which must be read before the lines
    // below change it.
    if (!m_SunLight) {
        m_SunLight = Owner().Find<Light>();
        if (m_SunLight)
            Intensity = m_SunLight->intensity;
    }
    // The factor multiplies the stored Intensity and not the light's current value. Otherwise a
    // factor of 0.5 would halve the light again on every frame.
    if (Light* light = m_SunLight.Get())
        light->intensity = Intensity * (ApplyDimming ? Dimming : 1);
}

void SunStudy::Compute() {
    // Static mode neither starts nor polls a look-up, and Dimming keeps its last value.
    if (PlacementMode == SunPlacementMode::Static)
        return;
    switch (CoordinateMode) {
    case SunCoordinateMode::DegreesMinutesSeconds:
        // The parts are magnitudes and the hemisphere gives the sign: 48 degrees 51 minutes 30
        // seconds south is about -48.858.
        CoordLatitude = (CoordNSDeg + CoordNSMin / 60.0f + CoordNSSec / 3600.0f) *
                        (CoordNS == SunCoordinateNS::South ? -1.0f : 1.0f);
        CoordLongitude = (CoordEWDeg + CoordEWMin / 60.0f + CoordEWSec / 3600.0f) *
                         (CoordEW == SunCoordinateEW::West ? -1.0f : 1.0f);
        break;
    case SunCoordinateMode::Address:
        // Does not wait for the service. The coordinates change during this call if the answer is
        // cached or has just arrived.
        LookUpAddress();
        break;
    case SunCoordinateMode::LatitudeLongitude:
        break;
    }
    const SolarPosition::LocalTime time = SolarPosition::WithOffset({Year, Month, Day, Hour, Minute, 0, 0}, UtcOffset);
    const SolarPosition::SunAngles angles = SolarPosition::Compute(time, CoordLatitude, CoordLongitude);
    Azimuth = angles.azimuth;
    Altitude = angles.altitude;
    // Must follow the assignment of Altitude, which the dimming takes as input.
    if (ApplyDimming)
        Dimming = SolarPosition::Dimming(time, CoordLatitude, CoordLongitude, Altitude);
}

// Runs on each Compute in address mode and holds at most one request. A newly typed address waits
// until the pending request has ended, even if that one was cancelled.
void SunStudy::LookUpAddress() {
    if (!m_Geocoding)
        return;
    if (m_WaitingOnWebOperation) {
        SunStudyGeocoding::Request& request = *m_WaitingOnWebOperation;
        if (request.response.IsDone()) {
            m_CurrentGeocodingAddressRequest.clear();
            Finish(request);
            // Comes after Finish because `request` refers to the object that is destroyed here.
            m_WaitingOnWebOperation.reset();
        } else if (!m_CurrentGeocodingAddressRequest.empty() && m_CurrentGeocodingAddressRequest != CoordAddress &&
                   !m_Aborted) {
            // The user typed another address: drop this one, which ends on a later frame.
            m_Aborted = true;
            request.cancellation.Cancel();
        }
        return;
    }
    // Clearing the address removes the message but leaves the last coordinates in use.
    if (IsBlank(CoordAddress)) {
        m_CurrentGeocodingAddressRequest.clear();
        GeocodingMessage.clear();
        return;
    }
    // Once an address is cached, every later call ends here and sends nothing.
    if (const auto cached = m_Geocoding->TryGetAddressLatLong(CoordAddress)) {
        UseCoordinates(*cached);
        return;
    }
    // An address that failed is not asked again until it or the key changes: each request costs the user's quota.
    if (m_LastFailure && m_LastFailure->address == CoordAddress && m_LastFailure->key == m_Geocoding->StoredKey())
        return;
    // The address is known not to be blank here, so a set flag means a blank key. No failure is
    // recorded for that, so a key stored later is used on the next call.
    bool invalidKey = false;
    m_WaitingOnWebOperation = m_Geocoding->ConvertAddressToLatLong(CoordAddress, invalidKey);
    if (invalidKey || !m_WaitingOnWebOperation) {
        m_WaitingOnWebOperation.reset();
        m_CurrentGeocodingAddressRequest.clear();
        GeocodingMessage = "Make sure the Geocoding API Key is valid.";
        return;
    }
    // Compared with CoordAddress on later calls to notice that the user has typed something else.
    m_CurrentGeocodingAddressRequest = CoordAddress;
    m_Aborted = false;
}

void SunStudy::Finish(SunStudyGeocoding::Request& request) {
    const HttpResponse& response = request.response.Get();
    if (!response.Succeeded()) {
        GeocodingMessage = "The request has failed; see the console for details.";
        Log::Error("Sun Study geocoding request error for '{}': network error.", request.address);
        // A cancelled request says nothing about its address, so it is not recorded and the user
        // can return to that address.
        if (!m_Aborted)
            m_LastFailure = Failure{request.address, request.key};
        return;
    }
    const SunStudyGeocoding::Parsed parsed = m_Geocoding->ParseLatLongFromOKResponse(request.address, response.body);
    // A reply can arrive intact and still carry a refusal, so this is checked apart from the
    // network result.
    if (!parsed.errorMessage.empty()) {
        m_LastFailure = Failure{request.address, request.key};
        if (parsed.status == "ZERO_RESULTS") {
            GeocodingMessage = "Need more details for the address, like street, city and country.";
            return;
        }
        GeocodingMessage = "The request has failed, see the console for details.";
        Log::Error("Sun Study geocoding request error for '{}': {} {}", request.address, parsed.status,
                   parsed.errorMessage);
        return;
    }
    // Reached when the status is OK or absent and no error text came. It is recorded as a failure
    // all the same, or the address would be asked again on each call.
    if (parsed.results.empty()) {
        // Nothing found, and nothing to say about it.
        m_LastFailure = Failure{request.address, request.key};
        GeocodingMessage.clear();
        return;
    }
    const GeocodingResult& first = parsed.results.front();
    // A reply that comes after the user moved on still fills the cache, but does not move the sun.
    if (request.address == CoordAddress)
        UseCoordinates({first.Latitude, first.Longitude});
    // The first matching case wins: an approximate first result among three reports the
    // approximation and not the number of locations.
    if (first.IsApproximate)
        GeocodingMessage = "This address gives an approximate location.";
    else if (first.IsPartial)
        GeocodingMessage = "This address gives a partial match.";
    else if (parsed.results.size() > 1)
        GeocodingMessage = "This address gives many locations; using the first one.";
    else
        GeocodingMessage.clear();
}

// Called from within Compute before the angles are worked out, so a new place turns the sun in the
// same frame.
void SunStudy::UseCoordinates(const SunStudyGeocoding::LatLong& place) {
    CoordLatitude = place.latitude;
    CoordLongitude = place.longitude;
}

} // namespace Quarn

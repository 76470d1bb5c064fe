#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Quarn {

class WebServer;

/// One place that the geocoder knows.
struct GeocodedPlace {
    /// Compared without regard to case or surrounding spaces.
    std::string address;
    std::string formattedAddress;
    double latitude = 0;
    double longitude = 0;
    /// "ROOFTOP", "RANGE_INTERPOLATED", "GEOMETRIC_CENTER" or "APPROXIMATE".
    std::string locationType = "ROOFTOP";
    bool partialMatch = false;
};

/// Answers GET /geocode/json?address=...&key=... from a small table, as a geocoding service would.
/// An address may be listed several times, which gives several results.
class GeocodingService {
public:
    static constexpr const char* k_Path = "/geocode/json";

    /// A few well-known places, so that the sun study can be tried by hand.
    static std::vector<GeocodedPlace> SamplePlaces();

    /// Without accepted keys, any key that is not blank is accepted.
    explicit GeocodingService(std::vector<GeocodedPlace> places = SamplePlaces(),
                              std::set<std::string> acceptedKeys = {});

    /// Adds the route, which uses this object until the server stops.
    void AddTo(WebServer& web);

    /// The JSON answer to one request, as the route gives it.
    std::string Answer(const std::string& address, const std::string& key) const;

    void Add(GeocodedPlace place);
    void AcceptKey(std::string key);

private:
    mutable std::mutex m_Mutex;
    std::vector<GeocodedPlace> m_Places;
    std::set<std::string> m_AcceptedKeys;
};

} // namespace Quarn

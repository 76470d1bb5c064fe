#pragma once

#include "core/Cancellation.h"
#include "core/Task.h"
#include "platform/http/HttpClient.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quarn {

class Preferences;

struct GeocodingResult {
    std::string FormattedAddress;
    float Latitude = 0;
    float Longitude = 0;
    bool IsPartial = false;
    bool IsApproximate = false;
};

/// Turns an address into latitude and longitude through the geocoding service, and remembers the answers for the life
/// of the program. The key is the one that the user stored; it is sent only to the configured address and never
/// logged, nor is the address of a request.
class SunStudyGeocoding {
public:
    /// The preference that holds the key of the geocoding service. The viewer only reads it.
    static constexpr const char* k_PlayerPrefGeocodingApiKey = "SunStudy_GeocodingAPIKey";

    struct LatLong {
        float latitude = 0;
        float longitude = 0;
    };

    /// A look-up under way.
    struct Request {
        std::string address;
        /// The key it was sent with.
        std::string key;
        Task<HttpResponse> response;
        CancellationSource cancellation;
    };

    struct Parsed {
        std::vector<GeocodingResult> results;
        std::string status;
        /// Empty on success.
        std::string errorMessage;
    };

    SunStudyGeocoding(std::shared_ptr<HttpClient> http, std::shared_ptr<Preferences> preferences,
                      std::string serviceAddress);

    /// The first result of an address that was looked up before.
    std::optional<LatLong> TryGetAddressLatLong(const std::string& address) const;
    /// None, with `invalidKey` set, when the address or the stored key is blank: nothing is sent then.
    std::unique_ptr<Request> ConvertAddressToLatLong(const std::string& address, bool& invalidKey);
    /// Reads an answer to a look-up of `address`, and remembers its results under that address.
    Parsed ParseLatLongFromOKResponse(const std::string& address, const std::string& response);

    /// The stored key, or empty.
    std::string StoredKey() const;

private:
    std::shared_ptr<HttpClient> m_Http;
    std::shared_ptr<Preferences> m_Preferences;
    std::string m_ServiceAddress;
    std::map<std::string, std::vector<GeocodingResult>> m_Cache;
};

} // namespace Quarn

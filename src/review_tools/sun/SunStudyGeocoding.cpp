/*
 * Sends an address to the geocoding service and reads the JSON reply into a list of places. The
 * caller starts a request, waits for its response and then passes the body back with the same
 * address. Parsing stores usable results in the cache, from which later look-ups of that address
 * are answered. Failed and empty answers are not cached, so holding back repeats is left to the
 * caller.
 */
#include "review_tools/sun/SunStudyGeocoding.h"

#include "core/Text.h"
#include "core/Uri.h"
#include "platform/Preferences.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>

namespace Quarn {
namespace {

constexpr auto k_Timeout = std::chrono::seconds(5);

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Reads an optional field of a reply. A missing field, a null and a value of the wrong type all
// give the fallback, so a malformed reply does not throw out of the parser.
template <class T>
T Field(const nlohmann::json& object, const char* name, T fallback = {}) {
    // On a JSON value that is not an object, find returns end(), so such a value gives the
    // fallback too.
    const auto found = object.find(name);
    if (found == object.end() || found->is_null())
        return fallback;
    try {
        // Throws when the types do not fit, for example when a number stands where a string is
        // expected.
        return found->get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

} // namespace

SunStudyGeocoding::SunStudyGeocoding(std::shared_ptr<HttpClient> http, std::shared_ptr<Preferences> preferences,
                                     std::string serviceAddress)
    : m_Http(std::move(http)), m_Preferences(std::move(preferences)), m_ServiceAddress(std::move(serviceAddress)) {}

std::optional<SunStudyGeocoding::LatLong> SunStudyGeocoding::TryGetAddressLatLong(const std::string& address) const {
    // The key is the exact text, so two spellings of one address are separate entries. Using find
    // keeps a miss from adding an entry.
    const auto found = m_Cache.find(address);
    if (found == m_Cache.end() || found->second.empty())
        return std::nullopt;
    return LatLong{found->second.front().Latitude, found->second.front().Longitude};
}

std::string SunStudyGeocoding::StoredKey() const {
    // Without preferences the key is empty, which ConvertAddressToLatLong treats as invalid.
    if (!m_Preferences)
        return {};
    return m_Preferences->Get(k_PlayerPrefGeocodingApiKey).value_or("");
}

std::unique_ptr<SunStudyGeocoding::Request> SunStudyGeocoding::ConvertAddressToLatLong(const std::string& address,
                                                                                       bool& invalidKey) {
    const std::string key = StoredKey();
    // Written on both outcomes, so the caller's earlier value does not matter.
    invalidKey = IsBlank(address) || IsBlank(key);
    if (invalidKey)
        return nullptr;
    auto request = std::make_unique<Request>();
    request->address = address;
    // The caller stores this key with a failure, so that a changed key allows another try.
    request->key = key;
    HttpRequest http;
    // Both values are encoded because a character such as & in an address would otherwise end the
    // parameter early.
    http.url = m_ServiceAddress + "?address=" + PercentEncode(address) + "&key=" + PercentEncode(key);
    http.timeout = k_Timeout;
    // The token belongs to the source inside the request, so whoever holds the request can cancel
    // the transfer.
    request->response = m_Http->Send(std::move(http), request->cancellation.Token());
    return request;
}

SunStudyGeocoding::Parsed SunStudyGeocoding::ParseLatLongFromOKResponse(const std::string& address,
                                                                        const std::string& response) {
    Parsed parsed;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and is caught by the next check.
    const nlohmann::json root = nlohmann::json::parse(response, nullptr, false);
    if (!root.is_object()) {
        parsed.status = "unknown";
        parsed.errorMessage = "Geocoding response object is null.";
        return parsed;
    }
    parsed.status = Field<std::string>(root, "status");
    const auto results = root.find("results");
    // Checks the first entry only; the loop below checks each entry for itself.
    if (results == root.end() || !results->is_array() || results->empty() || !results->front().is_object()) {
        parsed.errorMessage = parsed.status == "ZERO_RESULTS" ? "No results found for this address."
                                                              : Field<std::string>(root, "error_message");
        // An answer that found nothing and says no more is no failure; a refusal without a reason still is one.
        if (parsed.errorMessage.empty() && !parsed.status.empty() && parsed.status != "OK")
            parsed.errorMessage = parsed.status;
        return parsed;
    }
    // An unusable entry is skipped without losing the others: if the first of three has no
    // geometry, two results remain and the second entry becomes the first.
    for (const nlohmann::json& entry : *results) {
        if (!entry.is_object())
            continue;
        const auto geometry = entry.find("geometry");
        if (geometry == entry.end() || !geometry->is_object())
            continue;
        const nlohmann::json location = Field<nlohmann::json>(*geometry, "location", nlohmann::json::object());
        const std::string locationType = Field<std::string>(*geometry, "location_type");
        // Read wide, so that a number beyond a float's range is seen as the place that cannot be that it is.
        const auto latitude = Field<double>(location, "lat");
        const auto longitude = Field<double>(location, "lng");
        // The limits themselves are allowed: a latitude of 90 is kept and 91 is dropped.
        if (std::abs(latitude) > 90 || std::abs(longitude) > 180)
            continue;
        // The values follow the field order of GeocodingResult. Latitude and longitude are both
        // floats, so swapping them would still compile.
        parsed.results.push_back({Field<std::string>(entry, "formatted_address"), static_cast<float>(latitude),
                                  static_cast<float>(longitude), Field<bool>(entry, "partial_match"),
                                  locationType == "APPROXIMATE" || locationType == "RANGE_INTERPOLATED"});
    }
    // The reply had entries but none was usable. The message is set even when the status is OK, so
    // the caller sees a failure.
    if (parsed.results.empty()) {
        parsed.errorMessage = "No results found for this address.";
        return parsed;
    }
    // Reached with at least one result. Parsing the same address again replaces its earlier list.
    m_Cache[address] = parsed.results;
    return parsed;
}

} // namespace Quarn

/*
 * Answers geocoding requests from a table in memory. The route passes the two query parameters to
 * Answer, which checks the key, then the address, and then collects every matching place into one
 * JSON text. The table and the accepted keys share one mutex, so Add and AcceptKey may be called
 * while the server is answering, and they count from the next answer on.
 */
#include "local_services/geocoding/GeocodingService.h"

#include "local_services/common/WebServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace Quarn {
namespace {

// Trims spaces and tabs at both ends and lowers the case; spaces inside the text stay. For two
// spaces, Paris and one space, first is 2 and the last kept position is 6, so 5 characters remain.
std::string Normalised(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Blank text has to end here, because substr throws when it starts at npos.
    if (first == std::string_view::npos)
        return {};
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    std::string result(text);
    // The unsigned char parameter matters: tolower is undefined for the negative values that a
    // plain char may hold.
    std::ranges::transform(result, result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

nlohmann::json Refusal(const char* status, const char* message) {
    return {{"status", status}, {"error_message", message}, {"results", nlohmann::json::array()}};
}

} // namespace

std::vector<GeocodedPlace> GeocodingService::SamplePlaces() {
    // Springfield is listed twice on purpose of the lookup: asking for it gives two results.
    // Entries that name no location type get the default, ROOFTOP.
    return {
        {"Paris", "Paris, France", 48.8566, 2.3522, "APPROXIMATE"},
        {"1 Place du Parvis Notre-Dame, Paris, France", "1 Place du Parvis Notre-Dame, 75004 Paris, France", 48.8530,
         2.3499},
        {"Sydney Opera House, Sydney, Australia", "Bennelong Point, Sydney NSW 2000, Australia", -33.8568, 151.2153},
        {"Springfield", "Springfield, IL, USA", 39.7817, -89.6501, "APPROXIMATE"},
        {"Springfield", "Springfield, MA, USA", 42.1015, -72.5898, "APPROXIMATE"},
        {"Longyearbyen, Svalbard", "Longyearbyen, Svalbard and Jan Mayen", 78.2232, 15.6267, "APPROXIMATE"},
    };
}

GeocodingService::GeocodingService(std::vector<GeocodedPlace> places, std::set<std::string> acceptedKeys)
    : m_Places(std::move(places)), m_AcceptedKeys(std::move(acceptedKeys)) {}

void GeocodingService::AddTo(WebServer& web) {
    // A parameter missing from the query arrives as an empty string, which Answer refuses as
    // blank. Refusals also go out with HTTP status 200; the caller tells them apart by the status
    // field in the JSON.
    web.Route("GET", k_Path, [this](const httplib::Request& request, httplib::Response& response) {
        response.status = 200;
        response.set_content(Answer(request.get_param_value("address"), request.get_param_value("key")),
                             "application/json");
    });
}

void GeocodingService::Add(GeocodedPlace place) {
    const std::scoped_lock lock(m_Mutex);
    m_Places.push_back(std::move(place));
}

// The first key added to an empty set ends the acceptance of any key that is not blank.
void GeocodingService::AcceptKey(std::string key) {
    const std::scoped_lock lock(m_Mutex);
    m_AcceptedKeys.insert(std::move(key));
}

std::string GeocodingService::Answer(const std::string& address, const std::string& key) const {
    const std::scoped_lock lock(m_Mutex);
    if (Normalised(key).empty())
        return Refusal("REQUEST_DENIED", "You must use an API key to authenticate each request.").dump();
    // Unlike addresses, keys are compared exactly, including case and surrounding spaces.
    if (!m_AcceptedKeys.empty() && !m_AcceptedKeys.contains(key))
        return Refusal("REQUEST_DENIED", "The provided API key is invalid.").dump();
    if (Normalised(address).empty())
        return Refusal("INVALID_REQUEST", "Invalid request. Missing the 'address' parameter.").dump();

    nlohmann::json results = nlohmann::json::array();
    for (const GeocodedPlace& place : m_Places) {
        if (Normalised(place.address) != Normalised(address))
            continue;
        nlohmann::json result = {{"formatted_address", place.formattedAddress},
                                 {"geometry",
                                  {{"location", {{"lat", place.latitude}, {"lng", place.longitude}}},
                                   {"location_type", place.locationType}}},
                                 {"types", nlohmann::json::array({"street_address"})}};
        // The field is present only when true, so a full match has no partial_match at all.
        if (place.partialMatch)
            result["partial_match"] = true;
        results.push_back(std::move(result));
    }
    if (results.empty())
        return nlohmann::json{{"status", "ZERO_RESULTS"}, {"results", nlohmann::json::array()}}.dump();
    return nlohmann::json{{"status", "OK"}, {"results", std::move(results)}}.dump();
}

} // namespace Quarn

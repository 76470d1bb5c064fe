// What the geocoding service answers to a look-up of an address, read as the sun study reads it.

#include "FuzzInput.h"

#include "review_tools/sun/SunStudyGeocoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quarn;
    SunStudyGeocoding geocoding(nullptr, nullptr, "https://geocoding.example.test/json");
    const auto parsed = geocoding.ParseLatLongFromOKResponse("Main Street 1", std::string(Fuzz::AsText(data, size)));
    const auto remembered = geocoding.TryGetAddressLatLong("Main Street 1");
    Fuzz::Expect(parsed.results.empty() || parsed.errorMessage.empty(), "an answer with results has no error");
    // Only an answer that found nothing and says no more, or says it is fine, goes without a message.
    Fuzz::Expect(!parsed.results.empty() || !parsed.errorMessage.empty() || parsed.status.empty() ||
                     parsed.status == "OK",
                 "a refusal has a message");
    Fuzz::Expect(remembered.has_value() == !parsed.results.empty(), "only an answer with results is remembered");
    if (remembered) {
        Fuzz::Expect(remembered->latitude == parsed.results.front().Latitude &&
                         remembered->longitude == parsed.results.front().Longitude,
                     "the first result is the one remembered");
    }
    return 0;
}

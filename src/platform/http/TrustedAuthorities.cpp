#include "platform/http/TrustedAuthorities.h"

#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>

namespace Quarn {
namespace {

std::optional<std::string> ReadIfAllowed(const std::filesystem::path& file) {
    try {
        return ReadFile(file);
    } catch (const std::filesystem::filesystem_error&) {
        return std::nullopt;
    }
}

/// The bundle that curl reads when it is given none; gRPC finds the same one on this system.
std::string SystemAuthorities() {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
    const char* bundle = nullptr;
    if (!handle || curl_easy_getinfo(handle.get(), CURLINFO_CAINFO, &bundle) != CURLE_OK || !bundle)
        return {};
    return ReadIfAllowed(bundle).value_or("");
}

struct Remembered {
    std::string file;
    std::string authorities;
};

} // namespace

std::optional<std::string> TrustedAuthorities() {
    const auto file = ReadEnvironment(k_ExtraAuthoritiesVariable);
    if (!file)
        return std::nullopt;

    // Every request asks, and the system's bundle is large. A file that cannot be read is told of once.
    static std::mutex s_Mutex;
    static std::optional<Remembered> s_Last;
    const std::scoped_lock lock(s_Mutex);
    if (s_Last && s_Last->file == *file)
        return s_Last->authorities;

    static std::string s_Unreadable;
    const auto extra = ReadIfAllowed(*file);
    if (!extra) {
        if (std::exchange(s_Unreadable, *file) == *file)
            return std::nullopt;
        Log::Warning("The certificate authorities in {} ({}) cannot be read; only the system's are trusted", *file,
                     k_ExtraAuthoritiesVariable);
        return std::nullopt;
    }
    s_Last = Remembered{*file, SystemAuthorities() + "\n" + *extra};
    return s_Last->authorities;
}

} // namespace Quarn

#pragma once

#include "Manifest.pb.h"

#include <string>

/// The fields that only old servers and old files fill. They are reached through here alone, so that the compiler's
/// warning about them stays on everywhere else.
namespace Quarn::DeprecatedManifestFields {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

inline const auto& Entries(const Morvane::ManifestData& manifest) {
    return manifest.deprecatedentries();
}

inline auto& Entries(Morvane::ManifestData& manifest) {
    return *manifest.mutable_deprecatedentries();
}

inline const std::string& HashString(const Morvane::ManifestDataEntry& entry) {
    return entry.hashstring();
}

inline std::string& HashString(Morvane::ManifestDataEntry& entry) {
    return *entry.mutable_hashstring();
}

#pragma GCC diagnostic pop

} // namespace Quarn::DeprecatedManifestFields

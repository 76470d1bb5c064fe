#pragma once

namespace Morvane {
class ManifestData;
class ManifestDeltaResponse;
} // namespace Morvane

namespace Quarn {

/// Brings a manifest up to the delta's version. An entry without a key, or two entries with the same key, in either
/// of them throws std::invalid_argument and leaves the manifest as it was. The delta's entries are moved, at no
/// cost when both messages live on the same arena or on none.
void ApplyDelta(Morvane::ManifestData& manifest, Morvane::ManifestDeltaResponse&& delta);

/// Restates a manifest in the map form of old servers as a delta that resets. Only instances keep their bounds.
Morvane::ManifestDeltaResponse ConvertDeprecatedManifestToManifestDeltaResponse(Morvane::ManifestData manifest);

} // namespace Quarn

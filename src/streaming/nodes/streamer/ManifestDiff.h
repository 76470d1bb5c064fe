#pragma once

#include "streaming/pipeline/StreamRecords.h"

#include <vector>

namespace Quarn {

struct SyncManifest;

/// How one source's manifest differs from its predecessor. The lists are in no particular order.
struct ManifestDiff {
    /// With their old hashes and boxes.
    std::vector<StreamAsset> removed;
    std::vector<StreamAsset> added;
    /// Their hash or their box differs; a new model path alone is no change.
    std::vector<StreamAsset> changed;
};

/// Without a previous manifest only the instances count as added: all else is fetched when an instance needs it.
ManifestDiff ComputeDiff(const SyncManifest* previous, const SyncManifest& current);

} // namespace Quarn

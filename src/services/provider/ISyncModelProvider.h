#pragma once

#include "core/Cancellation.h"
#include "syncmodel/items/ISyncModel.h"
#include "syncmodel/manifest/SyncManifest.h"
#include "syncmodel/stream/StreamKey.h"

#include <string>
#include <vector>

namespace Quarn {

/// Where the manifests and items of one project come from. Both operations block, and any number of threads may call
/// them at once; running work keeps the provider alive through a shared pointer.
class ISyncModelProvider {
public:
    virtual ~ISyncModelProvider() = default;

    /// One manifest for each source of the project.
    virtual std::vector<SyncManifestPtr> GetSyncManifests(const CancellationToken& cancellation) = 0;
    /// None when the source of the data has no item to give.
    virtual SyncModelPtr GetSyncModel(const StreamKey& key, const std::string& hash,
                                      const CancellationToken& cancellation) = 0;
};

} // namespace Quarn

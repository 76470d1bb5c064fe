/*
 * Asks the provider for one item and turns an empty or mismatched answer into an exception.
 */
#include "streaming/nodes/providers/FetchItem.h"

#include "services/provider/ISyncModelProvider.h"

#include <stdexcept>

namespace Quarn {

SyncModelPtr FetchItem(ISyncModelProvider& provider, const StreamKey& key, const std::string& hash,
                       const CancellationToken& token) {
    token.ThrowIfCancelled();
    SyncModelPtr item = provider.GetSyncModel(key, hash, token);
    // ModelFetcher casts materials without a check of its own, so the kind is settled here.
    if (!item || GetTypeName(item->Kind()) != key.key.TypeName)
        throw std::runtime_error("The source " + key.source + " did not deliver " + key.key.ToString() + ".");
    return item;
}

} // namespace Quarn

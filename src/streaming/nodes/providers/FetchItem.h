#pragma once

#include "syncmodel/items/ISyncModel.h"
#include "syncmodel/stream/StreamKey.h"

#include <string>

namespace Quarn {

class CancellationToken;
class ISyncModelProvider;

/// Blocks until the provider has answered. The answer is always an item of the key's kind: anything else throws.
SyncModelPtr FetchItem(ISyncModelProvider& provider, const StreamKey& key, const std::string& hash,
                       const CancellationToken& token);

} // namespace Quarn

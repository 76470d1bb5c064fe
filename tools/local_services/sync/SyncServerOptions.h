#pragma once

#include <cstddef>
#include <optional>

namespace Quarn {

/// Which generation of sync server to play.
struct SyncServerOptions {
    /// Without it the server is an old one, which sends whole manifests in the map form.
    bool manifestDelta = true;
    /// Whether meshes travel as streams of chunks.
    bool meshChunking = true;
    std::size_t chunkLength = std::size_t{1} << 20;
    /// Ends every stream of chunks early, without an error.
    std::optional<std::size_t> chunksBeforeBreak{};
};

} // namespace Quarn

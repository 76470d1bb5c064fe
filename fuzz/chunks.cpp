// The chunks in which a sync server streams a mesh. Each chunk is a message preceded by its length in one byte.

#include "FuzzInput.h"

#include "services/protocols/AssetExtensions.h"
#include "services/sync/MessageUnchunker.h"

#include "ServiceModels.pb.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quarn;
    constexpr std::int32_t k_MaxLength = 4096;
    MessageUnchunker<Morvane::MeshAsset> unchunker(k_MaxLength);
    std::size_t received = 0;
    try {
        for (std::size_t at = 0; at < size;) {
            const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
            Morvane::MessageChunk chunk;
            if (!chunk.ParseFromArray(data + at + 1, static_cast<int>(length)))
                return 0;
            at += 1 + length;
            unchunker.AddChunk(chunk);
            received += chunk.chunkdata().size();
            Fuzz::Expect(received <= k_MaxLength, "no more bytes are kept than the maximum allows");
        }
        Fuzz::Expect(unchunker.Bytes().size() == received, "the message holds every byte received, once");
        AssetExtensions::ToSyncModel(unchunker.Message());
    } catch (const std::runtime_error&) {
        // Too long, a changing length, incomplete, or not a mesh: the download fails with this.
    } catch (const std::invalid_argument&) {
    }
    return 0;
}

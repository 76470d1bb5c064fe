#pragma once

#include "syncmodel/items/ISyncModel.h"
#include "syncmodel/keys/SyncId.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Morvane {
class TextureData;
}

namespace Quarn {

/// A picture for materials to use. The streaming layer derives a version whose picture a worker has decoded.
struct SyncTexture : ISyncModel {
    static constexpr SyncModelKind k_Kind = SyncModelKind::Texture;

    SyncId Id;
    std::string Name;
    bool ConvertToNormalMap = false;
    std::vector<std::uint8_t> Source; ///< An encoded image file.

    SyncTexture() = default;
    SyncTexture(SyncId id, std::string name) : Id(std::move(id)), Name(std::move(name)) {}

    static SyncTexture FromData(const Morvane::TextureData& data);
    Morvane::TextureData ToData() const;

    SyncModelKind Kind() const override { return k_Kind; }

    bool operator==(const SyncTexture&) const = default;
};

} // namespace Quarn

#pragma once

#include "engine/render/Image.h"
#include "streaming/import/RuntimeImporter.h"
#include "syncmodel/items/SyncTexture.h"

#include <optional>

namespace Quarn {

class Texture;

/// A texture as the worker that fetched it leaves it: its picture already decoded, and turned into a normal map where
/// it asks for one, so that the main thread has only to hand it to the renderer.
struct DecodedSyncTexture final : SyncTexture {
    explicit DecodedSyncTexture(SyncTexture texture, Image decoded)
        : SyncTexture(std::move(texture)), picture(std::move(decoded)) {}

    /// Taken by the first import, on the main thread, so that the picture is held once. A worker that shares the
    /// record never touches it.
    mutable std::optional<Image> picture;
};

/// Decodes published pictures, and turns height pictures into normal maps.
class SyncTextureImporter final : public RuntimeImporter<SyncTexture, Texture> {
public:
    /// A picture that cannot be decoded is logged, and the texture keeps what it shows.
    void Reimport(const Synced& synced, Texture& texture) const override;

    /// For any thread: a texture item comes back as a `DecodedSyncTexture`, any other item, or a picture that cannot
    /// be decoded, as it is.
    static SyncModelPtr Prepare(SyncModelPtr item);

    /// Replaces the heights, which are the pixels' grey levels, by their slopes. `inverse` flips the green channel.
    static void ConvertToNormalMap(Image& image, float intensity, bool inverse);

private:
    std::shared_ptr<Texture> CreateNew(const SyncTexture& model) const override;
};

} // namespace Quarn

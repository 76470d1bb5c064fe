#pragma once

#include "streaming/import/RuntimeImporter.h"

namespace Quarn {

class Image;
class Texture;
struct SyncTexture;

/// Decodes published pictures, and turns height pictures into normal maps.
class SyncTextureImporter final : public RuntimeImporter<SyncTexture, Texture> {
public:
    /// A picture that cannot be decoded is logged, and the texture keeps what it shows.
    void Reimport(const Synced& synced, Texture& texture) const override;

    /// Replaces the heights, which are the pixels' grey levels, by their slopes. `inverse` flips the green channel.
    static void ConvertToNormalMap(Image& image, float intensity, bool inverse);

private:
    std::shared_ptr<Texture> CreateNew(const SyncTexture& model) const override;
};

} // namespace Quarn

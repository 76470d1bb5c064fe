/*
 * Turns encoded pictures into engine textures. Decode serves two routes: Prepare runs it ahead of
 * time and stores the result in the item, and Reimport runs it itself when no stored picture is
 * left. Both routes make normal maps in the same way, by turning grey levels into slopes.
 * CreateNew supplies a one-pixel texture that stays in place until Reimport sets an image.
 */
#include "streaming/import/SyncTextureImporter.h"

#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "platform/Log.h"
#include "streaming/import/ColorHelper.h"
#include "syncmodel/items/SyncTexture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quarn {
namespace {

constexpr float k_NormalMapIntensity = 2;
constexpr int k_Anisotropy = 4;
constexpr auto k_ImageFormat = ColorHelper::TextureFormat::Rgba;

std::span<std::uint8_t> RawBytes(Image& image) {
    return {reinterpret_cast<std::uint8_t*>(image.Pixels().data()), image.Pixels().size_bytes()};
}

std::vector<float> CreateGrayscaleBuffer(Image& image) {
    const std::span<const std::uint8_t> bytes = RawBytes(image);
    std::vector<float> levels(image.Pixels().size());
    for (std::size_t index = 0; index < levels.size(); ++index) {
        const Color color = ColorHelper::ReadColor(bytes, k_ImageFormat, index);
        levels[index] = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    }
    return levels;
}

// Keeps 0.5 at 0.5 and flattens toward both ends. At intensity 2, a value of 1 gives 1 / (1 +
// e^-1), about 0.73, and 0 gives about 0.27.
float ApplySCurve(float value, float intensity) {
    return 1 / (1 + std::exp(-(value - 0.5f) * intensity));
}

std::optional<Image> Decode(const SyncTexture& model) {
    std::optional<Image> image = DecodeImage({reinterpret_cast<const char*>(model.Source.data()), model.Source.size()});
    if (image && model.ConvertToNormalMap)
        SyncTextureImporter::ConvertToNormalMap(*image, k_NormalMapIntensity, false);
    return image;
}

} // namespace

std::shared_ptr<Texture> SyncTextureImporter::CreateNew(const SyncTexture& model) const {
    // Where the picture is unusable, the one pixel leaves the material as it would be without the map.
    constexpr Pixel k_Flat{127, 127, 255, 255};
    constexpr Pixel k_White{255, 255, 255, 255};
    // Normals are directions, not colours, so an sRGB conversion would bend them.
    const TextureOptions options{
        .colorSpace = model.ConvertToNormalMap ? ColorSpace::Linear : ColorSpace::Srgb,
        .anisotropy = k_Anisotropy,
    };
    auto texture = std::make_shared<Texture>(Image(1, 1, model.ConvertToNormalMap ? k_Flat : k_White), options);
    texture->SetName(model.Name);
    return texture;
}

void SyncTextureImporter::Reimport(const Synced& synced, Texture& texture) const {
    const SyncTexture& model = *synced.data;
    const auto* decoded = dynamic_cast<const DecodedSyncTexture*>(&model);
    // Taking the picture empties the record, so a second import of the same record decodes Source
    // again.
    std::optional<Image> image = decoded && decoded->picture ? std::exchange(decoded->picture, {}) : Decode(model);
    if (!image) {
        Log::Warning("The picture of the texture '{}' is damaged, too large or of an unknown format.", model.Name);
        return;
    }
    texture.SetImage(std::move(*image));
}

SyncModelPtr SyncTextureImporter::Prepare(SyncModelPtr item) {
    const auto texture = SyncModelAs<SyncTexture>(item);
    if (!texture || dynamic_cast<const DecodedSyncTexture*>(texture.get()))
        return item;
    std::optional<Image> image = Decode(*texture);
    // The item goes on undecoded; Reimport then tries again and logs the failure.
    if (!image)
        return item;
    return std::make_shared<const DecodedSyncTexture>(*texture, std::move(*image));
}

void SyncTextureImporter::ConvertToNormalMap(Image& image, float intensity, bool inverse) {
    const int width = image.Width();
    const int height = image.Height();
    // The levels are copied out before any pixel is written, because a normal depends on
    // neighbours that the loop may already have overwritten.
    const std::vector<float> levels = CreateGrayscaleBuffer(image);
    // Clamping repeats the edge pixels: at x = 0 the left neighbour is the pixel itself.
    const auto indexOf = [&](int x, int y) {
        return static_cast<std::size_t>(std::clamp(y, 0, height - 1)) * width + std::clamp(x, 0, width - 1);
    };

    const std::span<std::uint8_t> bytes = RawBytes(image);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Equal neighbours give 0.5, which the curve keeps. With 1 on the left and 0 on the
            // right the slope is 1, and red is about 0.73 at intensity 2.
            const float slopeX = (levels[indexOf(x - 1, y)] - levels[indexOf(x + 1, y)] + 1) * 0.5f;
            const float slopeY = (levels[indexOf(x, y + 1)] - levels[indexOf(x, y - 1)] + 1) * 0.5f;
            const float red = ApplySCurve(slopeX, intensity);
            // The curve is symmetric about 0.5, so inverting turns a green of 0.73 into 0.27.
            const float green = ApplySCurve(inverse ? 1 - slopeY : slopeY, intensity);
            ColorHelper::WriteColor(bytes, k_ImageFormat, indexOf(x, y), {red, green, 1, 1});
        }
    }
}

} // namespace Quarn

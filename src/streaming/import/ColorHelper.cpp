/*
 * Converts single pixels between raw bytes and colours with channels from 0 to 1. Reading and
 * writing both get the byte positions from `Locate`, so the layouts are described in one place.
 * Neither checks the index: the pixel must lie wholly within the span.
 */
#include "streaming/import/ColorHelper.h"

#include <optional>

namespace Quarn::ColorHelper {
namespace {

constexpr float k_ByteMaxValue = 255;

/// Where a pixel's channels are. Green and blue follow red.
struct ChannelIndices {
    std::size_t red = 0;
    std::optional<std::size_t> alpha;
};

ChannelIndices Locate(TextureFormat format, std::size_t pixelIndex) {
    if (format == TextureFormat::Rgb)
        return {pixelIndex * 3, std::nullopt};
    const std::size_t first = pixelIndex * 4;
    // For pixel 2, `first` is 8: Rgba has red at 8 and alpha at 11, Argb has alpha at 8 and red at
    // 9.
    return format == TextureFormat::Rgba ? ChannelIndices{first, first + 3} : ChannelIndices{first + 1, first};
}

std::uint8_t ToByte(float channel) {
    // The cast drops the fraction, so 0.5 becomes 127.5 and then 127.
    return static_cast<std::uint8_t>(channel * k_ByteMaxValue);
}

} // namespace

Color ReadColor(std::span<const std::uint8_t> pixels, TextureFormat format, std::size_t pixelIndex) {
    const auto [red, alpha] = Locate(format, pixelIndex);
    return {pixels[red] / k_ByteMaxValue, pixels[red + 1] / k_ByteMaxValue, pixels[red + 2] / k_ByteMaxValue,
            alpha ? pixels[*alpha] / k_ByteMaxValue : 1};
}

void WriteColor(std::span<std::uint8_t> pixels, TextureFormat format, std::size_t pixelIndex, Color color) {
    const auto [red, alpha] = Locate(format, pixelIndex);
    pixels[red] = ToByte(color.r);
    pixels[red + 1] = ToByte(color.g);
    pixels[red + 2] = ToByte(color.b);
    // Without an alpha byte the colour's alpha is dropped.
    if (alpha)
        pixels[*alpha] = ToByte(color.a);
}

} // namespace Quarn::ColorHelper

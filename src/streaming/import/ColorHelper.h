#pragma once

#include "core/Color.h"

#include <cstddef>
#include <cstdint>
#include <span>

/// Reads and writes single pixels of raw eight-bit pictures.
namespace Quarn::ColorHelper {

/// The order of a pixel's bytes.
enum class TextureFormat { Rgb, Rgba, Argb };

/// A format without alpha reads as opaque.
Color ReadColor(std::span<const std::uint8_t> pixels, TextureFormat format, std::size_t pixelIndex);
/// Channels must lie in [0, 1]; they are cut down to a byte, not rounded.
void WriteColor(std::span<std::uint8_t> pixels, TextureFormat format, std::size_t pixelIndex, Color color);

} // namespace Quarn::ColorHelper

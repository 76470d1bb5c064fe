#pragma once

#include "engine/render/Image.h"

#include <optional>
#include <string>
#include <string_view>

namespace Quarn {

/// Files that claim a longer side than this are refused before anything is allocated for them.
inline constexpr int k_MaxEncodedImageSide = 8192;

/// Decodes the bytes of a PNG or JPEG file, on any thread. A picture with a side longer than `maxSide` is halved until
/// it fits. Gives none for anything damaged, oversized or of another format.
std::optional<Image> DecodeImage(std::string_view bytes, int maxSide = k_MaxEncodedImageSide);

/// The bytes of a PNG file. Throws `std::runtime_error` for an empty picture.
std::string EncodePng(const Image& image);

} // namespace Quarn

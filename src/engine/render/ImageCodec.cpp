/*
 * Converts between encoded files and pictures, using libspng for PNG and TurboJPEG for JPEG.
 * Decoding picks the library by the first bytes, yields RGBA with the bottom row first, and halves
 * the result until it fits the size asked for. Data that is unknown or cannot be decoded gives no
 * picture, whereas a failure to encode throws.
 */
#include "engine/render/ImageCodec.h"

#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace Quarn {
namespace {

constexpr std::string_view k_PngSignature = "\x89PNG";
constexpr std::string_view k_JpegSignature = "\xFF\xD8";

using PngContext = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

std::optional<Image> DecodePng(std::string_view bytes) {
    const PngContext context(spng_ctx_new(0), spng_ctx_free);
    spng_ihdr header{};
    // The limits have to be set before the header is read, so that an oversized picture is turned
    // down before memory is set aside for it. They also keep the sides within what an int holds.
    if (spng_set_image_limits(context.get(), k_MaxEncodedImageSide, k_MaxEncodedImageSide) != 0 ||
        spng_set_png_buffer(context.get(), bytes.data(), bytes.size()) != 0 ||
        spng_get_ihdr(context.get(), &header) != 0)
        return std::nullopt;

    Image image(static_cast<int>(header.width), static_cast<int>(header.height));
    // Transparency that the file stores apart from its pixels is merged into the alpha channel.
    if (spng_decode_image(context.get(), image.Pixels().data(), image.Pixels().size_bytes(), SPNG_FMT_RGBA8,
                          SPNG_DECODE_TRNS) != 0)
        return std::nullopt;
    // PNG stores the top row first.
    image.FlipVertically();
    return image;
}

std::optional<Image> DecodeJpeg(std::string_view bytes) {
    const std::unique_ptr<void, decltype(&tjDestroy)> decoder(tjInitDecompress(), tjDestroy);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorSpace = 0;
    // The header call sets no limit on the size, so the sides are checked here, before the picture
    // is allocated.
    if (tjDecompressHeader3(decoder.get(), data, bytes.size(), &width, &height, &subsampling, &colorSpace) != 0 ||
        std::min(width, height) < 1 || std::max(width, height) > k_MaxEncodedImageSide)
        return std::nullopt;

    Image image(width, height);
    auto* pixels = reinterpret_cast<unsigned char*>(image.Pixels().data());
    // A pitch of 0 means rows without padding, as Image stores them. The flags write the bottom
    // row first, which saves a flip, and stop files with an excessive number of progressive scans.
    const int result = tjDecompress2(decoder.get(), data, bytes.size(), pixels, width, 0, height, TJPF_RGBA,
                                     TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS);
    // Exporters write many files with harmless blemishes, which the library decodes and only warns about.
    if (result != 0 && tjGetErrorCode(decoder.get()) != TJERR_WARNING)
        return std::nullopt;
    return image;
}

} // namespace

std::optional<Image> DecodeImage(std::string_view bytes, int maxSide) {
    std::optional<Image> image;
    if (bytes.starts_with(k_PngSignature))
        image = DecodePng(bytes);
    else if (bytes.starts_with(k_JpegSignature))
        image = DecodeJpeg(bytes);

    // Halving keeps the proportions but can end well below the limit: for 1000, a side of 4000
    // becomes 1000, but 1100 becomes 550. The limit counts as at least 1, because a side of 1 is
    // never halved further and the loop would not end.
    while (image && std::max(image->Width(), image->Height()) > std::max(maxSide, 1))
        image = image->Halved();
    return image;
}

std::string EncodePng(const Image& image) {
    // The flip is done on a copy, since the caller's picture must stay as it is.
    Image topDown = image;
    topDown.FlipVertically();

    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(image.Width());
    header.height = static_cast<std::uint32_t>(image.Height());
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;

    const PngContext context(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // An empty picture fails here, as PNG allows no side of 0, and so ends in the exception below.
    int error = spng_set_ihdr(context.get(), &header);
    if (error == 0)
        error = spng_encode_image(context.get(), topDown.Pixels().data(), topDown.Pixels().size_bytes(), SPNG_FMT_PNG,
                                  SPNG_ENCODE_FINALIZE);
    if (error != 0)
        throw std::runtime_error(std::string("The picture cannot be written as PNG: ") + spng_strerror(error));

    std::size_t size = 0;
    // The library hands the finished buffer over to the caller, who must release it with free. The
    // string returned below is a copy, made before that happens.
    const std::unique_ptr<void, decltype(&std::free)> file(spng_get_png_buffer(context.get(), &size, &error),
                                                           std::free);
    return {static_cast<const char*>(file.get()), size};
}

} // namespace Quarn

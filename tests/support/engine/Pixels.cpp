/*
 * Compares pictures and pixels with a tolerance, for tests of what was drawn. Colours are first
 * turned into bytes, and one distance then decides both single pixels and whole pictures. Alpha
 * takes no part in a comparison, though it is printed.
 */
#include "support/engine/Pixels.h"

#include "engine/render/ImageCodec.h"
#include "platform/Environment.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>

namespace Quarn {
namespace {

Pixel ToPixel(Color color) {
    // Rounds to the nearest step, so 0.5 gives 128. Channels must lie in 0 to 1 to fit the byte.
    const auto step = [](float channel) { return static_cast<std::uint8_t>(std::lround(channel * 255)); };
    return {step(color.r), step(color.g), step(color.b), step(color.a)};
}

int Distance(Pixel first, Pixel second) {
    // The largest difference of one channel counts, not the sum: (10, 20, 30) and (12, 20, 25) are
    // 5 apart.
    return std::max({std::abs(first.r - second.r), std::abs(first.g - second.g), std::abs(first.b - second.b)});
}

} // namespace

void PrintTo(const Pixel& pixel, std::ostream* out) {
    *out << "(" << +pixel.r << ", " << +pixel.g << ", " << +pixel.b << ", " << +pixel.a << ")";
}

testing::AssertionResult HasColor(Pixel actual, Color expected, int tolerance) {
    if (Distance(actual, ToPixel(expected)) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(actual) << " is not "
                                       << testing::PrintToString(ToPixel(expected));
}

int Brightness(Pixel pixel) {
    return (pixel.r + pixel.g + pixel.b) / 3;
}

int CountPixels(const Image& picture, Color color, int tolerance) {
    // Matches are counted as all pixels less those that differ from a plain picture of the colour.
    const Image plain(picture.Width(), picture.Height(), ToPixel(color));
    return picture.Width() * picture.Height() - CountDifferences(picture, plain, tolerance);
}

int CountDifferences(const Image& first, const Image& second, int tolerance) {
    // Equal sizes let one index serve both pixel arrays below.
    if (first.Width() != second.Width() || first.Height() != second.Height())
        throw std::invalid_argument("The pictures differ in size");
    int count = 0;
    for (std::size_t index = 0; index < first.Pixels().size(); ++index)
        count += Distance(first.Pixels()[index], second.Pixels()[index]) > tolerance ? 1 : 0;
    return count;
}

void KeepPicture(const Image& picture, const std::string& name) {
    if (const auto folder = ReadEnvironment("MORVANE_PICTURES"))
        ReplaceFile(std::filesystem::path(*folder) / (name + ".png"), EncodePng(picture));
}

} // namespace Quarn

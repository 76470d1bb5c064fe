/*
 * Creates pictures and does the row and pixel work for shrinking and flipping them; empty pictures
 * pass through unharmed.
 */
#include "engine/render/Image.h"

#include <algorithm>

namespace Quarn {

// Negative sides become 0. The pixel count is made from the members, so they must be declared
// before m_Pixels, and it is widened before multiplying so that it cannot overflow an int.
Image::Image(int width, int height, Pixel fill)
    : m_Width(std::max(width, 0)),
      m_Height(std::max(height, 0)),
      m_Pixels(static_cast<std::size_t>(m_Width) * m_Height, fill) {}

Image Image::Halved() const {
    if (IsEmpty())
        return {};

    Image half(std::max(m_Width / 2, 1), std::max(m_Height / 2, 1));
    for (int y = 0; y < half.m_Height; ++y) {
        // Matters only for a side of 1, whose single row or column then counts twice. With an odd
        // side such as 5, the half has 2 and the last row or column is left out.
        const int above = std::min(2 * y + 1, m_Height - 1);
        for (int x = 0; x < half.m_Width; ++x) {
            const int right = std::min(2 * x + 1, m_Width - 1);
            const auto mean = [&](std::uint8_t Pixel::*channel) {
                const int sum = At(2 * x, 2 * y).*channel + At(right, 2 * y).*channel + At(2 * x, above).*channel +
                                At(right, above).*channel;
                // Adding 2 rounds to the nearest: a sum of 7 gives 2, not 1.
                return static_cast<std::uint8_t>((sum + 2) / 4);
            };
            half.At(x, y) = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
        }
    }
    return half;
}

void Image::FlipVertically() {
    if (IsEmpty())
        return;
    // Each row is swapped with its mirror image; the middle row of an odd height stays put.
    for (int y = 0; y < m_Height / 2; ++y)
        std::swap_ranges(&At(0, y), &At(0, y) + m_Width, &At(0, m_Height - 1 - y));
}

} // namespace Quarn

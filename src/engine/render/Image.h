#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Quarn {

/// One pixel of eight bits a channel, not premultiplied.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Pixel&) const = default;
};

/// A picture in main memory. Row 0 is the bottom row, as everywhere in the engine.
class Image {
public:
    Image() = default;
    Image(int width, int height, Pixel fill = {});

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool IsEmpty() const { return m_Pixels.empty(); }

    Pixel& At(int x, int y) { return m_Pixels[static_cast<std::size_t>(y) * m_Width + x]; }
    const Pixel& At(int x, int y) const { return m_Pixels[static_cast<std::size_t>(y) * m_Width + x]; }
    std::span<Pixel> Pixels() { return m_Pixels; }
    std::span<const Pixel> Pixels() const { return m_Pixels; }

    /// The picture at half the size, each pixel the mean of the four it replaces.
    Image Halved() const;
    void FlipVertically();

    bool operator==(const Image&) const = default;

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<Pixel> m_Pixels;
};

} // namespace Quarn

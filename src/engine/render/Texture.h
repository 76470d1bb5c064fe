#pragma once

#include "engine/render/Image.h"

#include <atomic>
#include <memory>
#include <string>

namespace Quarn {

/// What a shader reads from a texture: linear light decoded from sRGB values, or the stored values as they are.
enum class ColorSpace { Srgb, Linear };
enum class TextureFilter { Point, Smooth };
enum class TextureWrap { Repeat, Clamp };

struct TextureOptions {
    ColorSpace colorSpace = ColorSpace::Srgb;
    TextureFilter filter = TextureFilter::Smooth;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = true;
    int anisotropy = 1;

    bool operator==(const TextureOptions&) const = default;
};

/// A picture that materials can sample. It reaches the graphics processor when first drawn, and again after a change.
class Texture {
public:
    /// An empty picture stands for one white pixel.
    explicit Texture(Image image = {}, TextureOptions options = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const TextureOptions& Options() const { return m_Options; }

    /// The pixels; empty for a render target, whose pixels exist on the graphics processor only.
    const Image& GetImage() const { return m_Image; }
    /// Replaces the content, and the size with it. Every material that uses the texture shows the new picture.
    void SetImage(Image image);

    /// Counts the changes, so that copies can tell when they are stale.
    unsigned Revision() const { return m_Revision; }
    /// Counts the changes of every texture.
    static std::uint64_t Edits() { return s_Edits.load(std::memory_order_relaxed); }

protected:
    Texture(int width, int height, TextureOptions options);

private:
    std::string m_Name;
    Image m_Image;
    TextureOptions m_Options;
    int m_Width = 0;
    int m_Height = 0;
    unsigned m_Revision = 0;
    static inline std::atomic<std::uint64_t> s_Edits;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace Quarn

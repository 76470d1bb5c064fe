#pragma once

#include "core/Geometry.h"
#include "engine/widgets/text/Font.h"

#include <map>
#include <optional>

namespace Quarn {

/// One glyph at one pixel size. Sizes and shifts are counted in steps, so that nearly equal ones share a bitmap.
struct GlyphKey {
    static constexpr float k_StepsPerPixel = 4.0f;

    const Font* font = nullptr;
    std::uint32_t glyph = 0;
    int size = 0;
    int shift = 0;
    bool hinted = false;

    auto operator<=>(const GlyphKey&) const = default; // NOLINT(modernize-use-nullptr)
};

/// Where a glyph is in the atlas, and where it goes against the pen. Both include a clear texel all around.
struct AtlasGlyph {
    glm::ivec2 texel{};
    glm::ivec2 size{};
    glm::ivec2 offset{};
};

/// The coverage of all glyphs in use, packed on shelves in one picture so that text and shapes draw together.
class GlyphAtlas {
public:
    static constexpr int k_Side = 2048;
    /// A spot of full coverage, for shapes to sample.
    static constexpr Vec2 k_SolidPoint{1.0f / k_Side};

    struct Rows {
        int first = 0;
        int count = 0;
    };

    GlyphAtlas();

    /// Rasterises the glyph on first use. When there is no room left the atlas starts afresh, in a new generation.
    AtlasGlyph Find(const GlyphKey& key);
    /// Whatever was found in an earlier generation is gone.
    unsigned Generation() const { return m_Generation; }

    /// One byte a texel, bottom row first.
    const std::vector<std::uint8_t>& Texels() const { return m_Texels; }
    /// The rows written since the last call.
    Rows TakeChangedRows();

private:
    void Reset();
    std::optional<glm::ivec2> Reserve(glm::ivec2 size);
    void Write(glm::ivec2 texel, const GlyphBitmap& bitmap);

    std::vector<std::uint8_t> m_Texels;
    std::map<GlyphKey, AtlasGlyph> m_Glyphs;
    glm::ivec2 m_Cursor{};
    int m_ShelfHeight = 0;
    std::optional<int> m_FirstChangedRow;
    unsigned m_Generation = 0;
};

} // namespace Quarn

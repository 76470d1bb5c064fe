/*
 * Rasterises glyphs on first use and packs them into one square of coverage bytes, shelf after
 * shelf from row 0. Find returns a cached place or reserves and writes a new one. When no room is
 * left, Reset empties the atlas and raises m_Generation, and places handed out earlier no longer
 * hold.
 */
#include "engine/widgets/draw/GlyphAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Quarn {
namespace {

constexpr int k_Margin = 1;
constexpr int k_SolidSide = 2;
constexpr int k_LargestPixelSize = 512;

/// Light text on a dark ground looks thin when blended in display values; this gives it back its weight.
const std::array<std::uint8_t, 256>& CoverageCurve() {
    static const auto s_Curve = [] {
        // Being below 1, it raises middle values and leaves 0 and 255 alone: 128 becomes 147.
        constexpr double k_Exponent = 0.8;
        std::array<std::uint8_t, 256> curve{};
        for (std::size_t i = 0; i < curve.size(); ++i)
            curve[i] = static_cast<std::uint8_t>(std::lround(255 * std::pow(static_cast<double>(i) / 255, k_Exponent)));
        return curve;
    }();
    return s_Curve;
}

} // namespace

GlyphAtlas::GlyphAtlas() {
    Reset();
}

AtlasGlyph GlyphAtlas::Find(const GlyphKey& key) {
    if (const auto known = m_Glyphs.find(key); known != m_Glyphs.end())
        return known->second;

    const float pixelSize = static_cast<float>(key.size) / GlyphKey::k_StepsPerPixel;
    const float shift = static_cast<float>(key.shift) / GlyphKey::k_StepsPerPixel;
    if (key.size <= 0 || pixelSize > k_LargestPixelSize)
        return {};
    const GlyphBitmap bitmap = key.font->Rasterise(key.glyph, pixelSize, shift, key.hinted);
    const glm::ivec2 size = glm::ivec2(bitmap.width, bitmap.height) + 2 * k_Margin;
    // Blank and oversized glyphs are stored as empty entries, so they are not rasterised again.
    // The size limit also lets the second Reserve below succeed in a fresh atlas.
    if (bitmap.coverage.empty() || std::max(size.x, size.y) > k_Side / 2)
        return m_Glyphs[key];

    std::optional<glm::ivec2> texel = Reserve(size);
    if (!texel) {
        Reset();
        texel = Reserve(size);
    }
    Write(*texel + k_Margin, bitmap);
    return m_Glyphs[key] = {*texel, size, glm::ivec2(bitmap.left, bitmap.top - bitmap.height) - k_Margin};
}

GlyphAtlas::Rows GlyphAtlas::TakeChangedRows() {
    const std::optional<int> first = std::exchange(m_FirstChangedRow, std::nullopt);
    // Runs to the end of the current shelf: first row 40 with a shelf at 60 that is 20 high gives
    // 40 rows.
    return first ? Rows{*first, m_Cursor.y + m_ShelfHeight - *first} : Rows{};
}

void GlyphAtlas::Reset() {
    m_Texels.assign(std::size_t{k_Side} * k_Side, 0);
    m_Glyphs.clear();
    m_Cursor = {};
    m_ShelfHeight = 0;
    m_FirstChangedRow.reset();
    ++m_Generation;
    const GlyphBitmap solid{k_SolidSide, k_SolidSide, 0, 0, std::vector<std::uint8_t>(k_SolidSide * k_SolidSide, 255)};
    // The cursor is back at the origin, so this solid block sits at texel (0, 0) after each Reset.
    Write(*Reserve(glm::ivec2(k_SolidSide)), solid);
}

std::optional<glm::ivec2> GlyphAtlas::Reserve(glm::ivec2 size) {
    // A full shelf closes, and the next starts past its tallest entry.
    if (m_Cursor.x + size.x > k_Side)
        m_Cursor = {0, m_Cursor.y + std::exchange(m_ShelfHeight, 0)};
    if (m_Cursor.y + size.y > k_Side)
        return std::nullopt;

    const glm::ivec2 texel = m_Cursor;
    m_Cursor.x += size.x;
    m_ShelfHeight = std::max(m_ShelfHeight, size.y);
    // Later shelves have higher rows, so the first row noted stays the smallest.
    m_FirstChangedRow = m_FirstChangedRow.value_or(texel.y);
    return texel;
}

void GlyphAtlas::Write(glm::ivec2 texel, const GlyphBitmap& bitmap) {
    const auto& curve = CoverageCurve();
    for (int row = 0; row < bitmap.height; ++row) {
        // Rows are copied in reverse order: with a height of 10, source row 9 goes to the first
        // row.
        const auto source = bitmap.coverage.begin() + (bitmap.height - 1 - row) * bitmap.width;
        std::transform(source, source + bitmap.width, m_Texels.begin() + (texel.y + row) * k_Side + texel.x,
                       [&](std::uint8_t coverage) { return curve[coverage]; });
    }
}

} // namespace Quarn

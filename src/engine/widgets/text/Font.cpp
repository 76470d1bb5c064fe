/*
 * Opens one font face twice, in FreeType for drawing and in HarfBuzz for shaping, and connects the
 * two by glyph index. Shaping gives glyphs measured in ems with the byte offsets of their
 * characters; rasterising takes such an index with a pixel size and returns a coverage bitmap.
 * Both handles must come from the same file and face index, or the indices would name different
 * glyphs.
 */
#include "engine/widgets/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace Quarn {
namespace {

// FreeType takes sizes and outline positions in 1/64 of a pixel.
constexpr float k_FixedPointUnits = 64.0f;

constexpr hb_feature_t FeatureOff(hb_tag_t tag) {
    return {tag, 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
}

// Contextual alternates are switched off too, as some fonts use them to join letters.
constexpr std::array k_NoLigatures{FeatureOff(HB_TAG('l', 'i', 'g', 'a')), FeatureOff(HB_TAG('c', 'a', 'l', 't'))};

} // namespace

void Font::Release::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

void Font::Release::operator()(hb_font_t* font) const {
    hb_font_destroy(font);
}

Font::Font(FT_LibraryRec_* library, const std::filesystem::path& file, int faceIndex) {
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Face(library, file.c_str(), faceIndex, &face);
    // The face is owned before the check, so the throw below also releases one that opened but has
    // no outlines.
    m_Face.reset(face);
    if (error != 0 || !FT_IS_SCALABLE(face))
        throw std::runtime_error("Cannot read the font " + file.string());

    // HarfBuzz counts references: the font keeps its face and the face its blob, so the local
    // references can be dropped at the end.
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* shaperFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    m_Shaper.reset(hb_font_create(shaperFace));
    // A new HarfBuzz font is scaled to the face's units per em. With 1000 units, an advance of 500
    // becomes 0.5 em.
    m_EmsPerUnit = 1.0f / static_cast<float>(hb_face_get_upem(shaperFace));
    hb_face_destroy(shaperFace);
    hb_blob_destroy(blob);
}

bool Font::Covers(char32_t code) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(m_Shaper.get(), code, &glyph) != 0;
}

void Font::Shape(std::span<const TextCharacter> run, bool ligatures, std::vector<ShapedGlyph>& glyphs) const {
    const std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> owner(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_t* buffer = owner.get();
    hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
    // The byte offset serves as the cluster value, which HarfBuzz carries through to the glyphs,
    // even when several characters merge.
    for (const TextCharacter& character : run)
        hb_buffer_add(buffer, character.code, character.offset);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(m_Shaper.get(), buffer, k_NoLigatures.data(), ligatures ? 0 : k_NoLigatures.size());

    const bool rightToLeft = hb_buffer_get_direction(buffer) == HB_DIRECTION_RTL;
    // HarfBuzz returns right-to-left glyphs from left to right. For two Hebrew letters at bytes 0
    // and 2 the clusters arrive as 2, 0 and are turned back to 0, 2.
    if (rightToLeft)
        hb_buffer_reverse(buffer);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const auto ems = [this](hb_position_t units) { return static_cast<float>(units) * m_EmsPerUnit; };
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds a glyph index and no longer a character; 0 is the
        // font's missing glyph.
        glyphs.push_back({.font = this,
                          .id = infos[i].codepoint,
                          .offset = infos[i].cluster,
                          .advance = ems(positions[i].x_advance),
                          .shiftX = ems(positions[i].x_offset),
                          .shiftY = ems(positions[i].y_offset),
                          .rightToLeft = rightToLeft});
    }
}

GlyphBitmap Font::Rasterise(std::uint32_t glyph, float pixelSize, float shift, bool hinted) const {
    FT_Face face = m_Face.get();
    // Light hinting moves outlines only vertically, so the shaper's advances stay true.
    const FT_Int32 hinting = hinted ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING;
    // The zero resolutions mean 72 dpi, where a point equals a pixel, so 13.5 pixels are passed as
    // 864. Embedded bitmaps are refused because the shift below needs an outline. A failure gives
    // an empty bitmap.
    if (FT_Set_Char_Size(face, 0, std::lround(pixelSize * k_FixedPointUnits), 0, 0) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | hinting) != 0)
        return {};

    FT_GlyphSlot slot = face->glyph;
    // The outline has to move before it is rendered: a shift of 0.25 is 16 units and changes the
    // coverage at the edges.
    FT_Outline_Translate(&slot->outline, std::lround(shift * k_FixedPointUnits), 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return {};

    const FT_Bitmap& source = slot->bitmap;
    GlyphBitmap bitmap{static_cast<int>(source.width), static_cast<int>(source.rows), slot->bitmap_left,
                       slot->bitmap_top, std::vector<std::uint8_t>(std::size_t{source.width} * source.rows)};
    // FreeType's rows may be padded, so they are copied one by one into packed rows. The copy is
    // needed because the next glyph loaded reuses the slot.
    for (std::ptrdiff_t row = 0; row < bitmap.height; ++row)
        std::copy_n(source.buffer + row * source.pitch, bitmap.width, bitmap.coverage.begin() + row * bitmap.width);
    return bitmap;
}

} // namespace Quarn

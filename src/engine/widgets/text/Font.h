#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace Quarn {

class Font;

/// A code point and the byte of the text at which it starts.
struct TextCharacter {
    char32_t code = 0;
    std::uint32_t offset = 0;
};

/// A glyph chosen by the shaper. Lengths are in ems, so one shaping serves every size.
struct ShapedGlyph {
    const Font* font = nullptr;
    std::uint32_t id = 0;
    /// The byte at which the characters behind this glyph start.
    std::uint32_t offset = 0;
    float advance = 0.0f;
    float shiftX = 0.0f;
    float shiftY = 0.0f;
    bool rightToLeft = false;
};

/// The coverage of one glyph, rows from the top. `left` and `top` place it against the pen, y up.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

/// One face of a font file: it shapes characters into glyphs and rasterises those.
class Font {
public:
    /// Throws `std::runtime_error` if the file holds no usable face.
    Font(FT_LibraryRec_* library, const std::filesystem::path& file, int faceIndex);

    bool Covers(char32_t code) const;

    /// Appends the glyphs of `run` in reading order. Without ligatures a caret can stand between any two letters.
    void Shape(std::span<const TextCharacter> run, bool ligatures, std::vector<ShapedGlyph>& glyphs) const;

    /// Draws a glyph at `pixelSize` pixels to the em, moved right by the fraction `shift` of a pixel.
    GlyphBitmap Rasterise(std::uint32_t glyph, float pixelSize, float shift, bool hinted) const;

private:
    struct Release {
        void operator()(FT_FaceRec_* face) const;
        void operator()(hb_font_t* font) const;
    };

    std::unique_ptr<FT_FaceRec_, Release> m_Face;
    std::unique_ptr<hb_font_t, Release> m_Shaper;
    float m_EmsPerUnit = 0.0f;
};

} // namespace Quarn

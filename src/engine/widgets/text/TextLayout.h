#pragma once

#include "engine/widgets/text/Font.h"
#include "engine/widgets/text/TextStyle.h"

#include <string>
#include <string_view>

namespace Quarn {

class FontLibrary;

/// A glyph with its pen position along its line, in canvas units from the left of the box.
struct PlacedGlyph : ShapedGlyph {
    float x = 0.0f;
};

struct TextLine {
    /// The bytes on this line, without the line feed that ends it.
    TextSpan range;
    float left = 0.0f;
    /// The width without trailing spaces.
    float width = 0.0f;
    std::vector<PlacedGlyph> glyphs;
};

/// A text broken into lines. Shaping happens once, when it is made; `Fit` then sets it in a box of any width.
class TextLayout {
public:
    TextLayout(FontLibrary& fonts, std::string text, const TextStyle& style);

    /// Breaks, cuts and aligns the lines for a box of this width. There is always at least one line.
    void Fit(float width);

    const TextStyle& Style() const { return m_Style; }
    const std::vector<TextLine>& Lines() const { return m_Lines; }
    /// The width of the box in which no line is broken or cut.
    float NaturalWidth() const { return m_NaturalWidth; }
    float Height() const { return LineHeight() * static_cast<float>(m_Lines.size()); }
    float LineHeight() const { return LineHeightAt(m_Style.size); }
    static float LineHeightAt(float fontSize);
    /// How far the baseline lies below the top of its line. Capitals are centred in the line.
    float Baseline() const;

    /// The line on which a caret before the byte `offset` stands.
    std::size_t LineOf(std::size_t offset) const;
    /// Where on `line` a caret before the byte `offset` stands.
    float CaretX(std::size_t line, std::size_t offset) const;
    /// The last caret position on `line`.
    std::size_t LastOffset(std::size_t line) const;
    /// The caret position on `line` that is nearest to `x`.
    std::size_t OffsetAt(std::size_t line, float x) const;

private:
    /// The text between two line feeds.
    struct Paragraph {
        TextSpan range;
        std::vector<ShapedGlyph> glyphs;
    };
    using Glyphs = std::span<const ShapedGlyph>;

    void Wrap(const Paragraph& paragraph, float width);
    void AddLine(TextSpan range, Glyphs glyphs);
    void Shorten(TextLine& line, float width) const;
    void Align(TextLine& line, float width) const;
    void MirrorRightToLeftRuns(TextLine& line) const;
    float WidthOf(Glyphs glyphs) const;
    float Advance(const ShapedGlyph& glyph) const { return glyph.advance * m_Style.size; }
    bool IsSpace(const ShapedGlyph& glyph) const { return m_Text[glyph.offset] == ' '; }

    std::string m_Text;
    TextStyle m_Style;
    std::vector<Paragraph> m_Paragraphs;
    FontLibrary* m_Fonts;
    std::vector<TextLine> m_Lines;
    float m_NaturalWidth = 0.0f;
    float m_FittedWidth = 0.0f;
};

} // namespace Quarn

/*
 * Turns a text into placed glyphs in two stages. Construction splits it at line feeds and shapes
 * each paragraph once; `Fit` then wraps, cuts, mirrors and aligns copies of those glyphs for one
 * width. The caret queries read the lines that `Fit` left, so it must run before them. Glyph
 * offsets are bytes into the whole text and must rise along a line, since `CaretX` searches them
 * by halving; mirroring therefore changes positions and leaves the order alone.
 */
#include "engine/widgets/text/TextLayout.h"

#include "engine/widgets/text/FontLibrary.h"
#include "engine/widgets/text/TextBoundaries.h"

#include <algorithm>
#include <cmath>

namespace Quarn {
namespace {

constexpr float k_LineSpacing = 1.4f;
constexpr float k_CapitalHeight = 0.727f;
/// A box made from the text's own width must hold it despite rounding.
constexpr float k_FitTolerance = 0.01f;
constexpr std::string_view k_Ellipsis = "…";

} // namespace

// "ab\ncd" gives the ranges {0, 2} and {3, 5}. Because `begin` may equal the size, an empty text
// still gets one paragraph, and a final line feed adds an empty one.
TextLayout::TextLayout(FontLibrary& fonts, std::string text, const TextStyle& style)
    : m_Text(std::move(text)), m_Style(style), m_Fonts(&fonts) {
    for (std::size_t begin = 0; begin <= m_Text.size();) {
        const std::size_t end = std::min(m_Text.find('\n', begin), m_Text.size());
        const std::string_view line = std::string_view(m_Text).substr(begin, end - begin);
        m_Paragraphs.push_back({{begin, end}, fonts.Shape(line, style.weight, begin)});
        m_NaturalWidth = std::max(m_NaturalWidth, WidthOf(m_Paragraphs.back().glyphs));
        begin = end + 1;
    }
}

float TextLayout::LineHeightAt(float fontSize) {
    return std::round(fontSize * k_LineSpacing);
}

// At size 14 the line is 20 high and capitals about 10.18, so the baseline lies at 15.09, with
// 4.91 left free above and below them.
float TextLayout::Baseline() const {
    return (LineHeight() + m_Style.size * k_CapitalHeight) / 2.0f;
}

void TextLayout::Fit(float width) {
    if (!m_Lines.empty() && width == m_FittedWidth)
        return;
    m_FittedWidth = width;
    m_Lines.clear();

    const float room = width + k_FitTolerance;
    for (const Paragraph& paragraph : m_Paragraphs) {
        if (m_Style.overflow == TextOverflow::Wrap && WidthOf(paragraph.glyphs) > room && !paragraph.glyphs.empty())
            Wrap(paragraph, room);
        else
            AddLine(paragraph.range, paragraph.glyphs);
    }

    const auto maxLines = static_cast<std::size_t>(m_Style.maxLines);
    if (maxLines > 0 && m_Lines.size() > maxLines) {
        m_Lines.resize(maxLines);
        Shorten(m_Lines.back(), room);
    }
    // Cutting comes before mirroring, because `Shorten` takes the last glyph for the rightmost
    // one.
    for (TextLine& line : m_Lines) {
        if (m_Style.overflow == TextOverflow::Ellipsis && line.width > room)
            Shorten(line, room);
        MirrorRightToLeftRuns(line);
        Align(line, width);
    }
}

// Takes glyphs until one no longer fits, then goes back to the last break. With glyphs 10 wide, a
// width of 45 and a break at 3, "ab cd" overflows at "d" and gives {0, 3} and {3, 5}. The first
// glyph is taken untested, so each round moves on. Glyphs sharing an offset form one character and
// stay together.
void TextLayout::Wrap(const Paragraph& paragraph, float width) {
    const std::vector<std::size_t> breaks = FindBoundaries(
        std::string_view(m_Text).substr(paragraph.range.begin, paragraph.range.Length()), TextUnit::Line);
    const Glyphs glyphs = paragraph.glyphs;
    const auto offsetOf = [&](std::size_t i) { return i < glyphs.size() ? glyphs[i].offset : paragraph.range.end; };

    for (std::size_t first = 0; first < glyphs.size();) {
        std::size_t lastBreak = first;
        std::size_t end = first + 1;
        for (float used = Advance(glyphs[first]); end < glyphs.size(); ++end) {
            const bool startsCharacter = glyphs[end].offset != glyphs[end - 1].offset;
            if (startsCharacter && std::ranges::binary_search(breaks, glyphs[end].offset - paragraph.range.begin))
                lastBreak = end;
            used += Advance(glyphs[end]);
            // Spaces hang over the edge, and a word longer than the line breaks where it must.
            if (used > width && startsCharacter && !IsSpace(glyphs[end])) {
                end = lastBreak > first ? lastBreak : end;
                break;
            }
        }
        AddLine({offsetOf(first), offsetOf(end)}, glyphs.subspan(first, end - first));
        first = end;
    }
}

void TextLayout::AddLine(TextSpan range, Glyphs glyphs) {
    TextLine& line = m_Lines.emplace_back();
    line.range = range;
    line.glyphs.reserve(glyphs.size());
    float pen = 0.0f;
    for (const ShapedGlyph& glyph : glyphs) {
        line.glyphs.push_back({glyph, pen});
        pen += Advance(glyph);
        if (!IsSpace(glyph))
            line.width = pen;
    }
}

// Drops glyphs until the ellipsis fits, and then any space before it. With all glyphs 10 wide and
// a width of 45, "ab cd" loses "d", "c" and the space: the range ends at 2 and the ellipsis stands
// at 20. If nothing fits, the ellipsis stands alone.
void TextLayout::Shorten(TextLine& line, float width) const {
    ShapedGlyph ellipsis = m_Fonts->Shape(k_Ellipsis, m_Style.weight).front();
    const auto penEnd = [&] { return line.glyphs.empty() ? 0.0f : line.glyphs.back().x + Advance(line.glyphs.back()); };
    while (!line.glyphs.empty() && (penEnd() + Advance(ellipsis) > width || IsSpace(line.glyphs.back()))) {
        line.range.end = line.glyphs.back().offset;
        line.glyphs.pop_back();
    }
    ellipsis.offset = static_cast<std::uint32_t>(line.range.end);
    line.glyphs.push_back({ellipsis, penEnd()});
    line.width = penEnd();
}

void TextLayout::MirrorRightToLeftRuns(TextLine& line) const {
    const auto end = line.glyphs.end();
    for (auto first = line.glyphs.begin(); first != end; ++first) {
        if (!first->rightToLeft)
            continue;
        auto last = first;
        for (auto next = first; next != end && (next->rightToLeft || IsSpace(*next)); ++next)
            last = next->rightToLeft ? next : last;
        // Each glyph is reflected between the run's outer edges: advances 10 and 20 at 0 and 10
        // move to 20 and 0. The sum is taken first because the loop overwrites both ends.
        const float edges = first->x + last->x + Advance(*last);
        std::for_each(first, std::next(last), [&](PlacedGlyph& glyph) { glyph.x = edges - glyph.x - Advance(glyph); });
        first = last;
    }
}

void TextLayout::Align(TextLine& line, float width) const {
    if (m_Style.align == TextAlign::Left)
        return;
    // A line wider than the box gets a negative left: 140 centred in 100 starts at -20.
    line.left = (width - line.width) * (m_Style.align == TextAlign::Center ? 0.5f : 1.0f);
    for (PlacedGlyph& glyph : line.glyphs)
        glyph.x += line.left;
}

float TextLayout::WidthOf(Glyphs glyphs) const {
    float width = 0.0f;
    for (const ShapedGlyph& glyph : glyphs)
        width += Advance(glyph);
    return width;
}

// At a wrap the shared offset belongs to the later line. The first line begins at 0, so there is
// one to step back to.
std::size_t TextLayout::LineOf(std::size_t offset) const {
    const auto next =
        std::ranges::upper_bound(m_Lines, offset, {}, [](const TextLine& line) { return line.range.begin; });
    return static_cast<std::size_t>(next - m_Lines.begin()) - 1;
}

float TextLayout::CaretX(std::size_t line, std::size_t offset) const {
    const std::vector<PlacedGlyph>& glyphs = m_Lines[line].glyphs;
    if (glyphs.empty())
        return m_Lines[line].left;
    const auto next = std::ranges::lower_bound(glyphs, offset, {},
                                               [](const PlacedGlyph& glyph) { return std::size_t{glyph.offset}; });
    const bool atEnd = next == glyphs.end();
    const PlacedGlyph& glyph = atEnd ? glyphs.back() : *next;
    // A caret stands on the side where reading enters the glyph, left or, in right-to-left text,
    // right. Past the last glyph it takes the opposite side.
    return atEnd != glyph.rightToLeft ? glyph.x + Advance(glyph) : glyph.x;
}

std::size_t TextLayout::LastOffset(std::size_t line) const {
    const TextLine& row = m_Lines[line];
    // The end of a wrapped line is also the start of the next, where the caret would then be shown.
    const bool wraps = line + 1 < m_Lines.size() && m_Lines[line + 1].range.begin == row.range.end;
    return wraps ? row.glyphs.back().offset : row.range.end;
}

std::size_t TextLayout::OffsetAt(std::size_t line, float x) const {
    std::size_t nearest = LastOffset(line);
    float distance = std::abs(CaretX(line, nearest) - x);
    for (const PlacedGlyph& glyph : m_Lines[line].glyphs) {
        if (const float candidate = std::abs(CaretX(line, glyph.offset) - x); candidate < distance) {
            nearest = glyph.offset;
            distance = candidate;
        }
    }
    return nearest;
}

} // namespace Quarn

/*
 * Checks how text is broken into lines, cut with an ellipsis, matched to fonts and turned into
 * icons, using the theme's real fonts. Widths are measured from sample strings rather than written
 * as numbers, so the expectations do not depend on the metrics of one font.
 */
#include "engine/widgets/Theme.h"
#include "engine/widgets/text/FontLibrary.h"
#include "engine/widgets/text/TextLayout.h"
#include "support/base/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Quarn {
namespace {

class WidgetText : public testing::Test {
protected:
    // Rebuilds each line from its byte range in the source. An ellipsis has no bytes there, so it
    // is recognised by the glyph that ends the line. The small tolerance absorbs rounding in the
    // summed advances.
    std::vector<std::string> LinesOf(const std::string& text, const TextStyle& style, float width) {
        TextLayout layout(fonts, text, style);
        layout.Fit(width);
        std::vector<std::string> lines;
        for (const TextLine& line : layout.Lines()) {
            EXPECT_LE(line.width, width + 0.01f);
            const bool isCut = !line.glyphs.empty() && line.glyphs.back().id == Glyph("…").id;
            lines.push_back(text.substr(line.range.begin, line.range.Length()) + (isCut ? "…" : ""));
        }
        return lines;
    }
    float WidthOf(std::string text) { return TextLayout(fonts, std::move(text), {}).NaturalWidth(); }
    ShapedGlyph Glyph(std::string_view text) { return fonts.Shape(text, FontWeight::Regular).at(0); }

    FontLibrary fonts{GetTheme().textFont, GetTheme().iconFont};
};

TEST_F(WidgetText, BreaksAndCutsLinesToFit) {
    using Lines = std::vector<std::string>;
    const TextStyle wrap{.overflow = TextOverflow::Wrap};
    // The blank at a break stays in the line's range but does not count towards its width, so "one
    // two " fits the width of "one two".
    EXPECT_EQ(LinesOf("one two three\n\nfour", wrap, WidthOf("one two")), (Lines{"one two ", "three", "", "four"}));
    // A word without places to break is split between letters.
    EXPECT_EQ(LinesOf("nnnnnnn", wrap, WidthOf("nnn")), (Lines{"nnn", "nnn", "n"}));
    EXPECT_EQ(LinesOf("東京都庁", wrap, WidthOf("東京")), (Lines{"東京", "都庁"}));
    EXPECT_EQ(LinesOf("", wrap, 0), Lines{""});
    EXPECT_EQ(LinesOf("Ground floor", {}, WidthOf("Ground floor")), Lines{"Ground floor"});
    // There is room for the blank before the ellipsis, yet it is dropped.
    EXPECT_EQ(LinesOf("Ground floor", {}, WidthOf("Ground …") + 1), Lines{"Ground…"});
    // Here "b" fits easily; the ellipsis shows that a line was left out.
    EXPECT_EQ(LinesOf("a\nb\nc", {.overflow = TextOverflow::Wrap, .maxLines = 2}, 100), (Lines{"a", "b…"}));
}

TEST_F(WidgetText, EveryScriptFindsAFontAndBadBytesAMark) {
    for (const char* text : {"é", "Ω", "Ж", "東", "ש", "\uFFFD"})
        EXPECT_NE(Glyph(text).id, 0U) << text;
    // The first byte announces a two-byte sequence, but a bracket cannot continue it.
    EXPECT_EQ(Glyph("\xC3(").id, Glyph("\uFFFD").id);

    TextLayout hebrew(fonts, "אב גד", {});
    hebrew.Fit(100);
    // Glyphs are listed in reading order, so in Hebrew their x positions fall.
    EXPECT_TRUE(std::ranges::is_sorted(hebrew.Lines()[0].glyphs, std::greater(), &PlacedGlyph::x));
}

TEST_F(WidgetText, IconsGoByNameOrCodePoint) {
    LogCapture log;
    EXPECT_EQ(fonts.Icon("close").value().id, fonts.Icon("\uE5CD").value().id);
    EXPECT_TRUE(fonts.Icon("3d_rotation"));
    EXPECT_FALSE(fonts.Icon("no_such_icon"));
    // The second request for the same missing name must not log again.
    EXPECT_FALSE(fonts.Icon("no_such_icon"));
    EXPECT_EQ(log.Count("no_such_icon"), 1);
}

} // namespace
} // namespace Quarn

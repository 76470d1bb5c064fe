/*
 * Measures and paints text through one cached layout. Shaped builds the layout on first use, and
 * Reshape drops it when the text or style changes, so several setters in a row cost one rebuild.
 * ContentHeight and Paint both fit the shared layout to their own width before they read its
 * height, because the last caller may have left another.
 */
#include "engine/widgets/Label.h"

#include "engine/widgets/Theme.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/widgets/draw/WidgetPainter.h"
#include "engine/widgets/text/TextLayout.h"

namespace Quarn {

Label::Label(std::string text, const TextStyle& style)
    : Visual(GetTheme().text, false), m_Text(std::move(text)), m_Style(style) {}

Label::~Label() = default;

void Label::SetText(std::string text) {
    if (text == m_Text)
        return;
    m_Text = std::move(text);
    // The ranges are positions in the old text and would mark the wrong stretches of the new one.
    m_Highlights.clear();
    Reshape();
}

void Label::SetStyle(const TextStyle& style) {
    if (std::exchange(m_Style, style) != style)
        Reshape();
}

void Label::SetFontSize(float size) {
    if (std::exchange(m_Style.size, size) != size)
        Reshape();
}

void Label::SetAlign(TextAlign align) {
    if (std::exchange(m_Style.align, align) != align)
        Reshape();
}

void Label::SetHighlights(std::vector<TextRange> ranges, Color color) {
    m_Highlights = std::move(ranges);
    m_HighlightColor = color;
}

float Label::ContentWidth() {
    return std::ceil(Shaped().NaturalWidth());
}

float Label::ContentHeight(float width) {
    Shaped().Fit(width);
    return Shaped().Height();
}

void Label::Paint(WidgetPainter& painter) {
    if (m_Text.empty() || GetColor().a <= 0.0f)
        return;
    const Rect rect = GetWidget().LocalRect();
    TextLayout& text = Shaped();
    text.Fit(rect.Width());

    const float lead = m_VerticalAlign == VerticalAlign::Top      ? 0.0f
                       : m_VerticalAlign == VerticalAlign::Middle ? 0.5f
                                                                  : 1.0f;
    // Y runs upward, so the spare height is taken off the top: 30 high with 20 of text in the
    // middle starts 5 below it.
    const Vec2 topLeft(rect.min.x, rect.max.y - (rect.Height() - text.Height()) * lead);
    // Highlights go first so that the text lies over them.
    for (const TextRange& range : m_Highlights)
        painter.DrawSpan(text, topLeft, {range.start, range.start + range.length}, m_HighlightColor);
    painter.DrawText(text, topLeft, GetColor());
}

TextLayout& Label::Shaped() {
    if (!m_Layout)
        m_Layout = std::make_unique<TextLayout>(Widgets().Fonts(), m_Text, m_Style);
    return *m_Layout;
}

void Label::Reshape() {
    m_Layout.reset();
    GetWidget().InvalidateLayout();
}

} // namespace Quarn

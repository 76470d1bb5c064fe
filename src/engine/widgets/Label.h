#pragma once

#include "core/Text.h"
#include "engine/widgets/Visual.h"
#include "engine/widgets/text/TextStyle.h"

#include <memory>
#include <string>

namespace Quarn {

class TextLayout;

enum class VerticalAlign { Top, Middle, Bottom };

/// UTF-8 text in one style. There is no markup, so any name or comment is shown as it stands.
class Label final : public Visual {
public:
    /// Starts in the theme's text colour.
    explicit Label(std::string text = {}, const TextStyle& style = {});
    ~Label() override;

    const std::string& Text() const { return m_Text; }
    /// Setting the same text costs nothing. Another text drops the highlights.
    void SetText(std::string text);

    const TextStyle& Style() const { return m_Style; }
    void SetStyle(const TextStyle& style);
    void SetFontSize(float size);
    void SetAlign(TextAlign align);
    void SetVerticalAlign(VerticalAlign align) { m_VerticalAlign = align; }

    /// Stretches of the text that are drawn on a coloured ground, such as the finds of `FindAllIgnoringCase`.
    const std::vector<TextRange>& Highlights() const { return m_Highlights; }
    void SetHighlights(std::vector<TextRange> ranges, Color color);

    float ContentWidth() override;
    float ContentHeight(float width) override;
    void Paint(WidgetPainter& painter) override;

private:
    TextLayout& Shaped();
    void Reshape();

    std::string m_Text;
    TextStyle m_Style;
    VerticalAlign m_VerticalAlign = VerticalAlign::Middle;
    std::vector<TextRange> m_Highlights;
    Color m_HighlightColor{};
    std::unique_ptr<TextLayout> m_Layout;
};

} // namespace Quarn

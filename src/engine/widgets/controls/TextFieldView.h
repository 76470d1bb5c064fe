#pragma once

#include "engine/widgets/Visual.h"
#include "engine/widgets/text/TextLayout.h"

namespace Quarn {

/// What a `TextField` looks like at one moment. Offsets are bytes of `text`.
struct TextFieldState {
    std::string text;
    std::size_t caret = 0;
    TextSpan selection;
    TextSpan composition;
    bool focused = false;
};

/// Draws a field's text, selection and caret, scrolled so that the caret is in sight, and tells where characters are.
class TextFieldView final : public Visual {
public:
    TextFieldView();

    void Show(TextFieldState state);
    void SetPlaceholder(std::string placeholder);
    void SetLines(int min, int max);

    /// The caret position nearest to a screen point.
    std::size_t OffsetAt(Vec2 point);
    /// The caret position `lines` below the current one, at the same distance from the left.
    std::size_t OffsetLinesAway(int lines);
    /// Where the caret's line starts and ends.
    TextSpan CaretLine();
    Rect CaretOnScreen();

    float ContentWidth() override;
    float ContentHeight(float width) override;
    void Paint(WidgetPainter& painter) override;

private:
    TextLayout& Fitted(std::optional<TextLayout>& layout, const std::string& text, float width);
    TextLayout& Fitted() { return Fitted(m_Layout, m_State.text, GetWidget().Size().x); }
    Vec2 TopLeft() const;
    Rect CaretRect();
    void RevealCaret();

    TextFieldState m_State;
    std::string m_Placeholder;
    int m_MinLines = 1;
    int m_MaxLines = 1;
    std::optional<TextLayout> m_Layout;
    std::optional<TextLayout> m_PlaceholderLayout;
    /// How far the text has been moved left and up.
    Vec2 m_Scroll{};
    double m_ShownAt = 0.0;
};

} // namespace Quarn

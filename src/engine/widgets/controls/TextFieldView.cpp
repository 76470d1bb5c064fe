/*
 * Lays out and paints the state that Show hands over, and tells where carets and lines are. Both
 * go through Fitted, which builds a missing layout and fits it to the width on each call, so a
 * change of text or line limits just drops the old layout. Local y grows upwards: TopLeft is the
 * text's corner after scrolling, and lines go down from it.
 */
#include "engine/widgets/controls/TextFieldView.h"

#include "engine/widgets/Theme.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/widgets/draw/WidgetPainter.h"

namespace Quarn {
namespace {

constexpr float k_CaretWidth = 1.5f;
constexpr double k_BlinkPeriod = 1.0;
constexpr float k_PreferredWidth = 120.0f;
constexpr float k_SelectionAlpha = 0.45f;
/// Some letters reach a little to the left of their pen.
constexpr Vec2 k_Overhang{1.0f, 0.0f};

} // namespace

TextFieldView::TextFieldView() : Visual(GetTheme().textStrong, false) {}

void TextFieldView::Show(TextFieldState state) {
    // A new caret or selection alone keeps the layout.
    if (state.text != m_State.text) {
        m_Layout.reset();
        GetWidget().InvalidateLayout();
    }
    m_State = std::move(state);
    // Restarts the blink, so the caret is lit for half a period after each Show.
    m_ShownAt = Time().unscaledNow;
}

void TextFieldView::SetPlaceholder(std::string placeholder) {
    m_Placeholder = std::move(placeholder);
    m_PlaceholderLayout.reset();
}

void TextFieldView::SetLines(int min, int max) {
    m_MinLines = std::max(min, 1);
    m_MaxLines = std::max(max, m_MinLines);
    // Wrapping is chosen when a layout is built, so both have to be built again.
    m_Layout.reset();
    m_PlaceholderLayout.reset();
    GetWidget().InvalidateLayout();
}

std::size_t TextFieldView::OffsetAt(Vec2 point) {
    const TextLayout& text = Fitted();
    const Vec2 offset = GetWidget().ScreenToLocal(point) - TopLeft();
    // Points above or below the text count as its first or last line. The upper bound needs at
    // least one line, even for empty text.
    const int line = std::clamp(ToInt(-offset.y / text.LineHeight()), 0, static_cast<int>(text.Lines().size()) - 1);
    return text.OffsetAt(static_cast<std::size_t>(line), offset.x);
}

std::size_t TextFieldView::OffsetLinesAway(int lines) {
    const TextLayout& text = Fitted();
    const std::size_t current = text.LineOf(m_State.caret);
    const std::ptrdiff_t line = static_cast<std::ptrdiff_t>(current) + lines;
    if (line < 0 || line >= std::ssize(text.Lines()))
        return line < 0 ? 0 : m_State.text.size();
    return text.OffsetAt(static_cast<std::size_t>(line), text.CaretX(current, m_State.caret));
}

TextSpan TextFieldView::CaretLine() {
    const TextLayout& text = Fitted();
    const std::size_t line = text.LineOf(m_State.caret);
    return {text.Lines()[line].range.begin, text.LastOffset(line)};
}

Rect TextFieldView::CaretOnScreen() {
    return GetWidget().ToScreen().Bound(CaretRect());
}

float TextFieldView::ContentWidth() {
    return k_PreferredWidth;
}

float TextFieldView::ContentHeight(float width) {
    const TextLayout& text = Fitted(m_Layout, m_State.text, width);
    // With limits 1 and 4, six lines ask for the height of four, and RevealCaret scrolls to the
    // rest.
    const int lines = std::clamp(static_cast<int>(text.Lines().size()), m_MinLines, m_MaxLines);
    return text.LineHeight() * static_cast<float>(lines);
}

void TextFieldView::Paint(WidgetPainter& painter) {
    const Theme& theme = GetTheme();
    const Rect rect = GetWidget().LocalRect();
    // Comes first, because TopLeft and CaretRect depend on m_Scroll.
    RevealCaret();
    painter.CutTo({rect.min - k_Overhang, rect.max});

    if (m_State.text.empty())
        painter.DrawText(Fitted(m_PlaceholderLayout, m_Placeholder, rect.Width()), TopLeft(), theme.textFaint);
    if (m_State.focused)
        painter.DrawSpan(Fitted(), TopLeft(), m_State.selection, theme.accent.WithAlpha(k_SelectionAlpha));
    painter.DrawText(Fitted(), TopLeft(), GetColor());
    painter.DrawSpan(Fitted(), TopLeft(), m_State.composition, GetColor(), 1.0f);

    const bool caretIsLit = std::fmod(Time().unscaledNow - m_ShownAt, k_BlinkPeriod) < k_BlinkPeriod / 2;
    if (m_State.focused && m_State.selection.Empty() && caretIsLit)
        painter.Draw({CaretRect(), theme.accent});
}

TextLayout& TextFieldView::Fitted(std::optional<TextLayout>& layout, const std::string& text, float width) {
    if (!layout) {
        const TextOverflow overflow = m_MaxLines > 1 ? TextOverflow::Wrap : TextOverflow::Visible;
        layout.emplace(Widgets().Fonts(), text, TextStyle{.size = GetTheme().bodySize, .overflow = overflow});
    }
    // Measuring and painting may pass different widths for the same layout, so each call fits it
    // anew. The caret's width is held back to leave it room after a full line.
    layout->Fit(width - k_CaretWidth);
    return *layout;
}

Vec2 TextFieldView::TopLeft() const {
    const Rect rect = GetWidget().LocalRect();
    return {rect.min.x - m_Scroll.x, rect.max.y + m_Scroll.y};
}

Rect TextFieldView::CaretRect() {
    const TextLayout& text = Fitted();
    const std::size_t line = text.LineOf(m_State.caret);
    Vec2 foot(text.CaretX(line, m_State.caret), -text.LineHeight() * static_cast<float>(line + 1));
    // Spaces hang over the end of a wrapped line, but the caret stays in sight.
    if (m_MaxLines > 1)
        foot.x = std::min(foot.x, GetWidget().Size().x - k_CaretWidth);
    return Rect::FromSize(TopLeft() + foot, {k_CaretWidth, text.LineHeight()});
}

void TextFieldView::RevealCaret() {
    const Rect view = GetWidget().LocalRect();
    const Rect caret = CaretRect();
    // The caret's rectangle already includes m_Scroll, so what sticks out is a correction to add.
    m_Scroll.x += std::max(0.0f, caret.max.x - view.max.x) - std::max(0.0f, view.min.x - caret.min.x);
    m_Scroll.y += std::max(0.0f, view.min.y - caret.min.y) - std::max(0.0f, caret.max.y - view.max.y);

    const Vec2 extent(m_MaxLines > 1 ? 0.0f : Fitted().NaturalWidth() + k_CaretWidth, Fitted().Height());
    m_Scroll = m_State.focused ? glm::clamp(m_Scroll, Vec2(0.0f), glm::max(extent - view.Size(), 0.0f)) : Vec2(0.0f);
}

} // namespace Quarn

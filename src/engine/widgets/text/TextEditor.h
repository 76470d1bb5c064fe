#pragma once

#include "engine/widgets/text/TextBoundaries.h"
#include "engine/widgets/text/TextStyle.h"

#include <string>

namespace Quarn {

enum class TextDirection { Backward, Forward };

/// The text of a field with its caret and selection. It stays valid UTF-8 within its limit whatever is put in.
class TextEditor {
public:
    const std::string& Text() const { return m_Text; }
    /// Replaces the text and puts the caret at its end.
    void SetText(std::string_view text);
    /// The number of characters, as a reader counts them.
    std::size_t Length() const;

    /// The most characters that the text may hold; 0 for no limit.
    std::size_t Limit() const { return m_Limit; }
    void SetLimit(std::size_t limit) { m_Limit = limit; }
    /// A single-line editor turns line feeds into spaces.
    bool IsMultiLine() const { return m_MultiLine; }
    void SetMultiLine(bool multiLine) { m_MultiLine = multiLine; }

    std::size_t Caret() const { return m_Caret; }
    TextSpan Selection() const;
    std::string SelectedText() const;
    void Select(TextSpan range);
    void SelectWordAt(std::size_t offset);

    /// With `extend` the other end of the selection stays where it is.
    void MoveTo(std::size_t offset, bool extend);
    void Move(TextDirection direction, TextUnit unit, bool extend);

    /// Replaces the selection with as much of `text` as the limit allows.
    void Insert(std::string_view text);
    /// Erases the selection or, if there is none, the unit beside the caret.
    void Erase(TextDirection direction, TextUnit unit);

private:
    std::size_t Neighbour(TextDirection direction, TextUnit unit) const;
    std::string Clean(std::string_view text) const;

    std::string m_Text;
    std::size_t m_Caret = 0;
    std::size_t m_Anchor = 0;
    std::size_t m_Limit = 0;
    bool m_MultiLine = false;
};

} // namespace Quarn

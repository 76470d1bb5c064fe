#pragma once

#include "engine/widgets/text/TextBoundaries.h"
#include "engine/widgets/text/TextStyle.h"

#include <string>
#include <vector>

namespace Quarn {

enum class TextDirection { Backward, Forward };

/// The text of a field with its caret and selection. It stays valid UTF-8 within its limit whatever is put in.
///
/// Edits can be undone and redone. Characters typed one after another, or erased one after another, go as one step.
class TextEditor {
public:
    const std::string& Text() const { return m_Text; }
    /// Replaces the text and puts the caret at its end. What came before cannot be undone.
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
    /// The word, or the run of blanks, that holds the character at the offset.
    TextSpan WordAt(std::size_t offset) const;

    /// With `extend` the other end of the selection stays where it is.
    void MoveTo(std::size_t offset, bool extend);
    void Move(TextDirection direction, TextUnit unit, bool extend);

    /// Replaces the selection with as much of `text` as the limit allows.
    void Insert(std::string_view text);
    /// Erases the selection or, if there is none, the unit beside the caret.
    void Erase(TextDirection direction, TextUnit unit);

    /// False when there is nothing to undo or redo.
    bool Undo();
    bool Redo();

private:
    struct State {
        std::string text;
        std::size_t caret = 0;
        std::size_t anchor = 0;
    };
    enum class Edit { Other, Typing, Erasing };

    std::size_t Neighbour(TextDirection direction, TextUnit unit) const;
    std::string Clean(std::string_view text) const;
    void Replace(std::string_view text);
    /// Keeps the state before an edit at the caret's place `at`, unless the edit goes on the last one.
    void Remember(Edit edit, std::size_t at);
    State Current() const { return {m_Text, m_Caret, m_Anchor}; }
    void Restore(State state);
    /// Goes to the last state of `from`, keeping the present one in `to`.
    bool StepBack(std::vector<State>& from, std::vector<State>& to);

    std::string m_Text;
    std::size_t m_Caret = 0;
    std::size_t m_Anchor = 0;
    std::size_t m_Limit = 0;
    bool m_MultiLine = false;
    std::vector<State> m_Undo;
    std::vector<State> m_Redo;
    Edit m_LastEdit = Edit::Other;
    /// Where the caret was left by the last edit: one that starts anywhere else begins a step of its own.
    std::size_t m_LastEditEnd = 0;
};

} // namespace Quarn

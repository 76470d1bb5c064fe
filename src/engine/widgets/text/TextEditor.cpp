/*
 * Holds the text of an editable field with its caret, anchor and undo history, all positions being
 * byte offsets. The selection is the stretch between caret and anchor. Insert and Erase first save
 * the state through Remember and then call Replace, which cleans the new text and applies the
 * limit. Undo and Redo exchange whole saved states between two stacks.
 */
#include "engine/widgets/text/TextEditor.h"

#include "core/Text.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace Quarn {
namespace {

constexpr std::size_t k_MostSteps = 200;

// Looking at one byte is enough, as bytes of longer UTF-8 sequences never equal these two.
bool IsBlank(char character) {
    return character == ' ' || character == '\n';
}

} // namespace

void TextEditor::SetText(std::string_view text) {
    // Selecting everything makes Replace swap the whole text, still cleaned and limited. The
    // history is dropped, so Undo cannot bring back the old text.
    Select({0, m_Text.size()});
    Replace(text);
    m_Undo.clear();
    m_Redo.clear();
    m_LastEdit = Edit::Other;
}

std::size_t TextEditor::Length() const {
    // The boundaries include 0, so there is one more than there are characters; empty text has one
    // and gives 0.
    return FindBoundaries(m_Text, TextUnit::Character).size() - 1;
}

TextSpan TextEditor::Selection() const {
    return {std::min(m_Caret, m_Anchor), std::max(m_Caret, m_Anchor)};
}

std::string TextEditor::SelectedText() const {
    return m_Text.substr(Selection().begin, Selection().Length());
}

void TextEditor::Select(TextSpan range) {
    // The first move sets the anchor and the second only the caret, so the order decides which end
    // later extends.
    MoveTo(range.begin, false);
    MoveTo(range.end, true);
}

void TextEditor::SelectWordAt(std::size_t offset) {
    if (!m_Text.empty())
        Select(WordAt(offset));
}

TextSpan TextEditor::WordAt(std::size_t offset) const {
    if (m_Text.empty())
        return {};
    const std::vector<std::size_t> boundaries = FindBoundaries(m_Text, TextUnit::Word);
    // The offset is held below the size so that a boundary above it exists. In "north east" the
    // boundaries are 0, 5, 6 and 10: offset 7, or one past the end, gives 6 to 10.
    const auto end = std::ranges::upper_bound(boundaries, std::min(offset, m_Text.size() - 1));
    return {*std::prev(end), *end};
}

void TextEditor::MoveTo(std::size_t offset, bool extend) {
    m_Caret = std::min(offset, m_Text.size());
    if (!extend)
        m_Anchor = m_Caret;
}

void TextEditor::Move(TextDirection direction, TextUnit unit, bool extend) {
    const TextSpan selection = Selection();
    // A plain arrow with a selection goes to its edge instead of one character beyond.
    if (!extend && !selection.Empty() && unit == TextUnit::Character)
        MoveTo(direction == TextDirection::Forward ? selection.end : selection.begin, false);
    else
        MoveTo(Neighbour(direction, unit), extend);
}

void TextEditor::Insert(std::string_view text) {
    if (text.empty() && Selection().Empty())
        return;
    // Two boundaries mean exactly one character. A blank does not count as typing, so "ab cd"
    // typed letter by letter takes three undo steps: "cd", the blank and "ab".
    const bool typed =
        Selection().Empty() && FindBoundaries(text, TextUnit::Character).size() == 2 && !IsBlank(text.front());
    Remember(typed ? Edit::Typing : Edit::Other, m_Caret);
    Replace(text);
    m_LastEditEnd = m_Caret;
}

void TextEditor::Replace(std::string_view text) {
    std::string inserted = Clean(text);
    const TextSpan selection = Selection();
    m_Text.erase(selection.begin, selection.Length());
    if (m_Limit > 0) {
        // Counted after the selection is erased, so its room can be used again. The inner minimum
        // keeps the subtraction from wrapping when the text already exceeds a lowered limit.
        const std::size_t room = m_Limit - std::min(m_Limit, Length());
        const std::vector<std::size_t> boundaries = FindBoundaries(inserted, TextUnit::Character);
        // Cuts between whole characters: with room for 2 and boundaries 0, 3, 4 and 5, four bytes
        // remain.
        inserted.resize(boundaries[std::min(room, boundaries.size() - 1)]);
    }
    m_Text.insert(selection.begin, inserted);
    MoveTo(selection.begin + inserted.size(), false);
}

void TextEditor::Erase(TextDirection direction, TextUnit unit) {
    const bool single = Selection().Empty();
    // Taken before the caret moves, because Remember compares it with the place where the last
    // edit ended.
    const std::size_t from = m_Caret;
    if (single)
        MoveTo(Neighbour(direction, unit), true);
    // Nothing lies that way at the edge of the text; returning here leaves the redo steps intact.
    if (Selection().Empty())
        return;
    Remember(single && unit == TextUnit::Character ? Edit::Erasing : Edit::Other, from);
    Replace({});
    m_LastEditEnd = m_Caret;
}

bool TextEditor::Undo() {
    return StepBack(m_Undo, m_Redo);
}

bool TextEditor::Redo() {
    return StepBack(m_Redo, m_Undo);
}

bool TextEditor::StepBack(std::vector<State>& from, std::vector<State>& to) {
    if (from.empty())
        return false;
    to.push_back(Current());
    Restore(std::move(from.back()));
    from.pop_back();
    return true;
}

void TextEditor::Remember(Edit edit, std::size_t at) {
    // An edit joins the last step only if it is of the same kind and starts where that one ended,
    // so moving the caret away begins a new step.
    const bool goesOn = edit != Edit::Other && edit == m_LastEdit && at == m_LastEditEnd && !m_Undo.empty();
    m_LastEdit = edit;
    m_Redo.clear();
    if (goesOn)
        return;
    // This is the state before the change, so Remember must run before Replace.
    m_Undo.push_back(Current());
    if (m_Undo.size() > k_MostSteps)
        m_Undo.erase(m_Undo.begin());
}

void TextEditor::Restore(State state) {
    m_Text = std::move(state.text);
    m_Caret = std::min(state.caret, m_Text.size());
    m_Anchor = std::min(state.anchor, m_Text.size());
    m_LastEdit = Edit::Other;
}

std::size_t TextEditor::Neighbour(TextDirection direction, TextUnit unit) const {
    const std::vector<std::size_t> boundaries = FindBoundaries(m_Text, unit);
    // A jump by words passes over blanks: it ends after a word going forward, and before one going back.
    const auto skips = [&](std::size_t byte) { return unit == TextUnit::Word && IsBlank(m_Text[byte]); };
    if (direction == TextDirection::Forward) {
        // In "one two" a jump from 3 passes 4, since the byte before it is blank, and ends at 7.
        // Going back from 4 passes 3 and ends at 0.
        const auto next =
            std::ranges::find_if(boundaries, [&](std::size_t at) { return at > m_Caret && !skips(at - 1); });
        return next != boundaries.end() ? *next : m_Text.size();
    }
    const auto previous = std::find_if(boundaries.rbegin(), boundaries.rend(),
                                       [&](std::size_t at) { return at < m_Caret && !skips(at); });
    return previous != boundaries.rend() ? *previous : 0;
}

std::string TextEditor::Clean(std::string_view text) const {
    std::u32string clean;
    for (const char32_t code : DecodeUtf8(text)) {
        // A tab becomes a blank, as does a line feed unless several lines are allowed. Other
        // control characters vanish, so a carriage return with a line feed leaves just one
        // character.
        if (code == U'\n' || code == U'\t')
            clean += code == U'\n' && m_MultiLine ? U'\n' : U' ';
        else if (u_charType(static_cast<UChar32>(code)) != U_CONTROL_CHAR)
            clean += code;
    }
    return EncodeUtf8(clean);
}

} // namespace Quarn

/*
 * Turns keyboard, input method and pointer events into edits of m_Editor and shows the outcome
 * through m_View. The editor holds the text, caret and selection; the view knows lines and
 * positions, so handlers ask it where a point or a neighbouring line is. After an edit, Show
 * copies the state to the view, and AnnounceChange then raises `textChanged` if the text differs
 * from a copy taken before. Text that an input method still composes stays apart in m_Composition
 * and is merged for display.
 */
#include "engine/widgets/controls/TextField.h"

#include "core/Text.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/widgets/controls/TextFieldView.h"
#include "platform/DeviceServices.h"

namespace Quarn {

TextField::TextField() : m_View(Owner().FindInChildren<TextFieldView>(Inactive::Include)) {
    Listen(PointerAction::Down, [this](const PointerEvent& event) { OnPress(event); });
    Listen(PointerAction::Drag, [this](const PointerEvent& event) { OnDrag(event); });
    // Controls hear only the primary button.
    m_MiddlePress = GetWidget().On(PointerAction::Down).Subscribe([this](const PointerEvent& event) {
        if (event.button == MouseButton::Middle && IsUsable() && m_Composition.empty())
            PasteSelectionAt(event);
    });
}

void TextField::SetText(std::string_view text) {
    // A copy, because Text() refers to the string that the editor is about to change.
    const std::string before = Text();
    SetTextSilently(text);
    AnnounceChange(before);
}

void TextField::SetTextSilently(std::string_view text) {
    // An owner that writes back what the user typed must not move the caret.
    if (text == Text())
        return;
    m_Composition.clear();
    m_Editor.SetText(text);
    Show();
}

void TextField::SetPlaceholder(std::string placeholder) {
    m_View->SetPlaceholder(std::move(placeholder));
}

void TextField::SetLines(int min, int max) {
    m_Editor.SetMultiLine(max > 1);
    m_View->SetLines(min, max);
}

void TextField::Focus() {
    Widgets().SelectSoon(this);
}

void TextField::Blur() {
    Widgets().DeselectSoon(*this);
}

void TextField::SelectAll() {
    m_Editor.Select({0, Text().size()});
    Show();
}

void TextField::OnKeyboard(const InputEvent& event) {
    const std::string before = Text();
    if (const auto* typed = std::get_if<TextEvent>(&event)) {
        // The finished text takes the composition's place, which would otherwise still be shown
        // beside it.
        m_Composition.clear();
        Insert(typed->text);
    } else if (const auto* composition = std::get_if<CompositionEvent>(&event); composition && !m_ReadOnly) {
        m_Composition = composition->text;
        m_CompositionCaret = static_cast<std::size_t>(std::max(composition->cursor, 0));
        // Inserting nothing removes the selection, which the composition is to replace. Show
        // relies on this: it splices the composition in at the caret but passes the selection's
        // offsets on unshifted.
        if (!m_Composition.empty())
            Insert({});
    } else if (const auto* key = std::get_if<KeyEvent>(&event); key && key->pressed && m_Composition.empty()) {
        // While an input method composes, the keys are its own.
        if (OnCommand(*key))
            return;
        // Plain letter keys do nothing there; their characters come as a TextEvent.
        OnEditingKey(*key);
    }
    Show();
    AnnounceChange(before);
}

void TextField::OnSelectionChanged(bool isSelected) {
    // An unfinished composition is dropped, not inserted, when the focus comes or goes.
    m_Composition.clear();
    if (Picture* face = Face())
        face->style.borderColor = isSelected ? GetTheme().accent : GetTheme().outline;
    Show();
}

std::optional<Rect> TextField::TextInputArea() {
    return m_ReadOnly ? std::nullopt : std::optional(m_View->CaretOnScreen());
}

void TextField::OnPress(const PointerEvent& event) {
    // While composing, the view shows text that m_Editor does not hold, so an offset from the view
    // could point to the wrong place in the editor.
    if (!m_Composition.empty())
        return;
    const std::size_t offset = m_View->OffsetAt(event.position);
    if (event.clickCount == 1) {
        m_Editor.MoveTo(offset, event.modifiers.shift);
    } else if (event.clickCount == 2) {
        m_PressedWord = m_Editor.WordAt(offset);
        m_Editor.Select(m_PressedWord);
    } else {
        SelectAll();
    }
    Show();
}

void TextField::OnDrag(const PointerEvent& event) {
    if (!m_Composition.empty())
        return;
    const std::size_t offset = m_View->OffsetAt(event.position);
    if (event.clickCount == 1) {
        m_Editor.MoveTo(offset, true);
    } else if (event.clickCount == 2) {
        // Word by word, keeping the word first pressed, with the caret at the end that moves.
        const TextSpan word = m_Editor.WordAt(offset);
        const bool before = word.begin < m_PressedWord.begin;
        // Sets the fixed end first, then extends to the moving one. In "one two three" with "two"
        // (4 to 7) pressed, a drag to "one" fixes 7 and puts the caret at 0; a drag to "three"
        // fixes 4 and puts it at 13.
        m_Editor.MoveTo(before ? m_PressedWord.end : m_PressedWord.begin, false);
        m_Editor.MoveTo(before ? word.begin : std::max(word.end, m_PressedWord.end), true);
    }
    Show();
}

void TextField::PasteSelectionAt(const PointerEvent& event) {
    IClipboard* clipboard = Widgets().Clipboard();
    if (m_ReadOnly || !clipboard)
        return;
    const std::string selection = clipboard->SelectionText();
    if (selection.empty())
        return;
    const std::string before = Text();
    // Drops the old selection first, so the paste goes in at the pointer and does not replace it.
    m_Editor.MoveTo(m_View->OffsetAt(event.position), false);
    Insert(selection);
    Focus();
    Show();
    AnnounceChange(before);
}

void TextField::PublishSelection() {
    const std::string selected = HasFocus() ? SelectedText() : std::string();
    // Show calls this often, so a selection that was offered last is not offered again. An empty
    // one leaves the last offer standing.
    if (selected.empty() || selected == m_PublishedSelection)
        return;
    m_PublishedSelection = selected;
    if (IClipboard* clipboard = Widgets().Clipboard())
        clipboard->SetSelectionText(selected);
}

/// Handles the keys that leave the field. Listeners may do anything, so the caller must touch nothing afterwards.
bool TextField::OnCommand(const KeyEvent& key) {
    if (key.key == Key::Escape) {
        Widgets().Select(nullptr);
    } else if (key.key == Key::Tab) {
        FocusNeighbour(key.modifiers.shift ? TextDirection::Backward : TextDirection::Forward);
    } else if (key.key == Key::Enter &&
               (!m_Editor.IsMultiLine() || key.modifiers.control || (m_EnterSubmits && !key.modifiers.shift))) {
        Blur();
        // Passes a copy, so a listener may set the field's text without changing its own argument.
        submitted.Raise(std::string(Text()));
    } else {
        return false;
    }
    return true;
}

void TextField::OnEditingKey(const KeyEvent& key) {
    const bool extend = key.modifiers.shift;
    const bool far = key.modifiers.control;
    const TextUnit unit = far ? TextUnit::Word : TextUnit::Character;
    switch (key.key) {
    case Key::LeftArrow:
    case Key::RightArrow:
        m_Editor.Move(key.key == Key::LeftArrow ? TextDirection::Backward : TextDirection::Forward, unit, extend);
        break;
    case Key::UpArrow:
    case Key::DownArrow:
        // Wrapped lines are known to the view and not to the editor, so the view finds the target.
        m_Editor.MoveTo(m_View->OffsetLinesAway(key.key == Key::UpArrow ? -1 : 1), extend);
        break;
    case Key::Home:
        m_Editor.MoveTo(far ? 0 : m_View->CaretLine().begin, extend);
        break;
    case Key::End:
        m_Editor.MoveTo(far ? Text().size() : m_View->CaretLine().end, extend);
        break;
    case Key::Backspace:
    case Key::Delete:
        if (!m_ReadOnly)
            m_Editor.Erase(key.key == Key::Backspace ? TextDirection::Backward : TextDirection::Forward, unit);
        break;
    case Key::Enter:
        // Reached in multi-line fields, as OnCommand takes Enter in a single line.
        Insert("\n");
        break;
    default:
        // Some layouts type characters with Ctrl+Alt.
        if (key.modifiers.control && !key.modifiers.alt)
            OnShortcut(key.key, key.modifiers.shift);
    }
}

void TextField::OnShortcut(Key key, bool shift) {
    IClipboard* clipboard = Widgets().Clipboard();
    if (key == Key::A) {
        SelectAll();
    } else if (key == Key::Z || key == Key::Y) {
        if (!m_ReadOnly)
            (key == Key::Y || shift) ? m_Editor.Redo() : m_Editor.Undo();
    } else if (clipboard && (key == Key::C || key == Key::X) && !m_Editor.Selection().Empty()) {
        // What the clipboard refused is not cut away.
        if (clipboard->SetText(SelectedText()) && key == Key::X)
            Insert({});
    } else if (clipboard && key == Key::V) {
        // Inserting an empty string would delete the selection.
        if (const std::string pasted = clipboard->Text(); !pasted.empty())
            Insert(pasted);
    }
}

void TextField::Insert(std::string_view text) {
    if (!m_ReadOnly)
        m_Editor.Insert(text);
}

void TextField::Show() {
    const std::size_t caret = m_Editor.Caret();
    const TextSpan composition{caret, caret + m_Composition.size()};
    // An input method puts its own caret, counted in characters, within what it composes.
    std::size_t composed = 0;
    // Stops at the end if the count is too large. With no composition the loop does not run, so an
    // old m_CompositionCaret has no effect.
    for (std::size_t character = 0; character < m_CompositionCaret && composed < m_Composition.size(); ++character)
        NextCodePoint(m_Composition, composed);
    // With text "ab", the caret at 1 and "éo" composed with its caret after one character, the
    // view gets "aéob". As é takes two bytes, the caret is at 3 and the composition spans 1 to 4.
    m_View->Show({std::string(Text()).insert(caret, m_Composition), caret + composed, m_Editor.Selection(), composition,
                  HasFocus()});
    PublishSelection();
}

void TextField::AnnounceChange(const std::string& before) {
    // Compares contents, so an edit that had no effect raises nothing.
    if (Text() != before)
        textChanged.Raise(std::string(Text()));
}

void TextField::FocusNeighbour(TextDirection direction) {
    std::vector<TextField*> fields = GetWidget().RootCanvas()->Owner().FindAllInChildren<TextField>();
    // Keeps this field even if it is not usable, so `find` succeeds and std::next has an element
    // to step from.
    std::erase_if(fields, [this](const TextField* field) { return field != this && !field->IsUsable(); });
    if (direction == TextDirection::Backward)
        std::ranges::reverse(fields);
    const auto next = std::next(std::ranges::find(fields, this));
    // Wraps round after the last field; a field that is alone gets itself.
    TextField* neighbour = next != fields.end() ? *next : fields.front();
    neighbour->SelectAll();
    Widgets().Select(neighbour);
}

} // namespace Quarn

#pragma once

#include "engine/widgets/controls/Control.h"
#include "engine/widgets/text/TextEditor.h"

namespace Quarn {

class TextFieldView;

/// Text that the user edits. It has the focus while it is selected, so `selected` and `deselected` tell of that.
/// It draws through the `TextFieldView` below it.
class TextField final : public Control {
public:
    TextField();

    const std::string& Text() const { return m_Editor.Text(); }
    /// Raises `textChanged` if the text changes, as typing does.
    void SetText(std::string_view text);
    void SetTextSilently(std::string_view text);
    /// Shown faintly while the field is empty.
    void SetPlaceholder(std::string placeholder);

    /// Lengths count characters as a reader does. A limit of 0 is none.
    std::size_t Length() const { return m_Editor.Length(); }
    std::size_t Limit() const { return m_Editor.Limit(); }
    void SetLimit(std::size_t limit) { m_Editor.SetLimit(limit); }
    /// With more than one line the text wraps, Enter breaks the line, and the field grows with its text up to `max`.
    void SetLines(int min, int max);
    /// A read-only field still lets the user select and copy.
    void SetReadOnly(bool readOnly) { m_ReadOnly = readOnly; }
    /// In several lines Enter breaks the line and Ctrl+Enter submits; with this, Enter submits and Shift+Enter breaks
    /// the line, as in a conversation.
    void SetEnterSubmits(bool enterSubmits) { m_EnterSubmits = enterSubmits; }

    bool HasFocus() const { return IsSelected(); }
    /// Both take effect at the start of the next frame, so their events never arrive inside the caller's own work.
    void Focus();
    void Blur();

    std::string SelectedText() const { return m_Editor.SelectedText(); }
    void SelectAll();

    Event<std::string> textChanged;
    /// Enter in a single line, Ctrl+Enter in several (or as `SetEnterSubmits` says). The field then gives up the
    /// focus.
    Event<std::string> submitted;

private:
    Color Veil() const override { return k_Transparent; }
    bool HoldsKeyboard() const override { return true; }
    void OnKeyboard(const InputEvent& event) override;
    void OnSelectionChanged(bool isSelected) override;
    std::optional<Rect> TextInputArea() override;

    void OnPress(const PointerEvent& event);
    void OnDrag(const PointerEvent& event);
    /// Pastes the text selected last, in this program or another, where the middle button was pressed.
    void PasteSelectionAt(const PointerEvent& event);
    /// Offers the selected text to other programs, which paste it by a middle click.
    void PublishSelection();
    bool OnCommand(const KeyEvent& key);
    void OnEditingKey(const KeyEvent& key);
    void OnShortcut(Key key, bool shift);
    void Insert(std::string_view text);
    void Show();
    void AnnounceChange(const std::string& before);
    void FocusNeighbour(TextDirection direction);

    Handle<TextFieldView> m_View;
    TextEditor m_Editor;
    /// What an input method is still composing. It is shown at the caret but is not part of the text.
    std::string m_Composition;
    /// Where the input method's caret is in the composition, in characters.
    std::size_t m_CompositionCaret = 0;
    bool m_ReadOnly = false;
    bool m_EnterSubmits = false;
    /// The word that a double click selected, which a drag that follows extends the selection from.
    TextSpan m_PressedWord;
    std::string m_PublishedSelection;
    Subscription m_MiddlePress;
};

} // namespace Quarn

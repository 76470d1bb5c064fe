#pragma once

#include "core/Color.h"
#include "engine/widgets/WidgetPart.h"

namespace Quarn {

class Picture;

/// Something that the user can select by pressing it. It shows hover and press on a picture, and dims its widget while
/// it is not interactable. A plain `Control` serves as a segment or a handle whose owner listens to the widget.
class Control : public WidgetPart {
public:
    Control();

    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    /// Interactable and enabled, on a widget that takes input.
    bool IsUsable() const;

    bool IsHovered() const { return m_Hovers > 0; }
    bool IsPressed() const { return m_Presses > 0; }
    bool IsSelected() const;

    /// The picture that shows hover and press: the object's own unless another is given.
    Picture* Face() const;
    void SetFace(Picture& face);
    /// Without feedback the control changes nothing that is drawn.
    void SetFeedback(bool feedback);

    /// Raised before the press that causes them is delivered. A control that is hidden or locked while selected is
    /// deselected at the start of the next frame, never from within the call that hid it.
    Event<> selected;
    Event<> deselected;

protected:
    /// Subscribes to the widget for the life of the control. The handler hears the primary button while usable.
    void Listen(PointerAction action, std::function<void(const PointerEvent&)> handler);

    /// While the control is selected, it is handed the keyboard's events.
    virtual void OnKeyboard(const InputEvent&) {}
    /// The colour laid over the face in the current state.
    virtual Color Veil() const;
    virtual void OnSelectionChanged(bool /*isSelected*/) {}
    /// While the selected control holds the keyboard, keys reach no input action.
    virtual bool HoldsKeyboard() const { return false; }
    /// Where the caret is on screen, if the control takes text.
    virtual std::optional<Rect> TextInputArea() { return std::nullopt; }

private:
    friend class WidgetSystem;

    void Count(int& counter, int step);
    void ShowState();

    bool m_Interactable = true;
    bool m_Feedback = true;
    int m_Hovers = 0;
    int m_Presses = 0;
    Handle<Picture> m_Face;
    Subscriptions m_Listeners;
};

} // namespace Quarn

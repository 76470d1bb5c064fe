#pragma once

#include "engine/widgets/WidgetSystem.h"

namespace Quarn {

/// Follows every finger, mouse button and ray from press to release, and tells the widgets what they did.
class PointerRouter {
public:
    /// A finger or a ray is one source; so is the mouse, with all its buttons.
    struct Source {
        PointerDevice device = PointerDevice::Mouse;
        TouchId id = 0;

        auto operator<=>(const Source&) const = default; // NOLINT(modernize-use-nullptr)
    };

    explicit PointerRouter(WidgetSystem& widgets) : m_Widgets(widgets) {}

    /// The input's time of the events routed from now on.
    void SetTime(double time) { m_Time = time; }
    void Move(Source source, const PointerPlace& place);
    void Press(Source source, MouseButton button, int clickCount);
    void Release(Source source, MouseButton button);
    bool IsPressed(Source source) const;
    void Scroll(Source source, Vec2 notches);
    /// Cancels the source's presses and ends its hovering.
    void Withdraw(Source source);
    /// Ends the source's hovering, and lets its presses go on.
    void Leave(Source source);
    std::vector<Source> Sources() const;
    void SetModifiers(KeyModifiers modifiers) { m_Modifiers = modifiers; }

    /// Sends this frame's drags, and notices widgets that have come or gone under resting pointers.
    void FinishFrame();

private:
    /// One press, with the widgets that were listening when it began.
    struct Gesture {
        PointerEvent event;
        Handle<Canvas> canvas;
        Handle<Widget> released;
        Handle<Widget> clicked;
        Handle<Widget> dragged;
        Vec2 lastDragPosition{};
        bool isDragging = false;
    };

    struct Pointer {
        std::optional<PointerPlace> place;
        /// The widget under the pointer and its ancestors.
        std::vector<Handle<Widget>> hovered;
        std::map<MouseButton, Gesture> gestures;
    };

    std::optional<WidgetHit> HitUnder(const Pointer& pointer) const;
    PointerEvent Describe(Source source, const std::optional<WidgetHit>& hit) const;
    void Hover(Source source, const std::optional<WidgetHit>& hit);
    bool BeginDragIfFar(Gesture& gesture);
    void Drag(Gesture& gesture);
    void End(Gesture gesture, bool canceled, Widget* under);

    WidgetSystem& m_Widgets;
    std::map<Source, Pointer> m_Pointers;
    double m_Time = 0;
    KeyModifiers m_Modifiers;
};

} // namespace Quarn

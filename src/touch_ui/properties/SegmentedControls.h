#pragma once

#include "engine/widgets/WidgetPart.h"
#include "touch_ui/tweens/TweenRunner.h"

#include <vector>

namespace Quarn {

class Control;
class Label;
class Picture;

/// A row or column of segments of which one is active. The user taps one, or drags past a threshold to a neighbour.
/// The segments are the `Control`s among the children, in order.
class SegmentControlBase : public WidgetPart {
public:
    static constexpr float k_SegmentSwitchDragDistance = 110.0f;

    int activePropertyIndex() const { return m_ActivePropertyIndex; }
    /// Changes nothing else that the user would hear of.
    void SetActivePropertyIndex(int index);

    /// Raised by the user's taps and drags only, with the new index.
    Event<int> onValueChanged;

protected:
    SegmentControlBase();
    /// Wires the segments; called by each kind once it is made.
    void Wire();

    virtual void Apply(int index, bool byUser) = 0;
    /// The drag's distance toward the next segment.
    virtual float DragDistance(Vec2 start, Vec2 pointer) const = 0;
    virtual void OnPressed() {}
    virtual void OnReleased() {}
    virtual bool TakesInput() const { return true; }
    void RefreshTexts(bool greyInactive = true);

    int SegmentCount() const { return static_cast<int>(m_Segments.size()); }
    Control& Segment(int index) const { return *m_Segments[static_cast<std::size_t>(index)]; }
    Label* TextOf(int index) const { return m_SegmentTexts[static_cast<std::size_t>(index)].Get(); }

    int m_ActivePropertyIndex = 0;

private:
    void OnSegmentSelected(int index);
    void OnDown(int index, const PointerEvent& event);
    void OnDrag(const PointerEvent& event);
    void OnUp(const PointerEvent& event);

    std::vector<Handle<Control>> m_Segments;
    std::vector<Handle<Label>> m_SegmentTexts;
    bool m_CanClick = false;
    bool m_CanDragSelect = false;
    int m_InteractingSegment = -1;
    Vec2 m_DragStartPointerPosition{};
    Subscriptions m_Triggers;
};

/// Segments in a row on one ground that darkens while pressed.
class SegmentedPropertyControl : public SegmentControlBase {
public:
    SegmentedPropertyControl();

protected:
    void Apply(int index, bool byUser) override;
    float DragDistance(Vec2 start, Vec2 pointer) const override { return pointer.x - start.x; }
    void OnPressed() override;
    void OnReleased() override;

private:
    void TweenGround(Color to);

    Handle<Picture> m_Image;
    TweenRunner<ColorTween> m_TweenRunner;
};

/// Segments in a row with an underline that slides to the one the user chose. The child "Underline" is the cursor.
class CarouselPropertyControl final : public SegmentedPropertyControl {
public:
    CarouselPropertyControl();

private:
    void OnStart() override;
    void Apply(int index, bool byUser) override;

    Handle<Widget> m_Underline;
    TweenRunner<PositionTween> m_CursorPositionTweenRunner;
};

/// A column of modes whose child "Container" slides so that the active one stands at the top.
class VerticalModeSelector final : public SegmentControlBase {
public:
    explicit VerticalModeSelector(float segmentSize = 100.0f, bool changeTextColorOfDisabledSegments = false);

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);

private:
    void Apply(int index, bool byUser) override;
    float DragDistance(Vec2 start, Vec2 pointer) const override { return start.y - pointer.y; }
    bool TakesInput() const override { return m_Interactable; }

    float m_SegmentSize;
    Handle<Widget> m_Container;
    bool m_ChangeTextColorOfDisabledSegments;
    bool m_Interactable = true;
    TweenRunner<FloatTween> m_TweenRunner;
    float m_MoveStartYPos = 0.0f;
};

} // namespace Quarn

/*
 * Lets the user pick one of several segments by clicking it or by dragging from it towards a
 * neighbour. Wire, called from the derived controls' constructors, collects the segments and sends
 * their pointer events to OnDown, OnDrag and OnUp, which end in OnSegmentSelected. Both that and
 * SetActivePropertyIndex go through the virtual Apply, which stores the new index and shows it,
 * but only the user's choice raises onValueChanged. The click and drag flags last from a press to
 * its release, so that a drag that has switched suppresses the click.
 */
#include "touch_ui/properties/SegmentedControls.h"

#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/controls/Control.h"
#include "touch_ui/UIConfig.h"

namespace Quarn {
namespace {

/// The active segment stands out a little from the control's ground.
constexpr Color k_ActiveSegment = Color::FromBytes(72, 72, 72);

// Ignoring the time scale, the colour changes even while scene time stands still. The callback
// holds a handle and tests it, since the picture may be gone before the tween ends.
ColorTween FaceTween(Picture& picture, Color to, float duration) {
    ColorTween tween;
    tween.startValue = picture.GetColor();
    tween.targetValue = to;
    tween.tweenMode = ColorTweenMode::RGB;
    tween.SetDuration(duration);
    tween.SetIgnoreTimeScale(true);
    tween.AddOnChangedCallback([target = Handle<Picture>(&picture)](const Color& color) {
        if (target)
            target->SetColor(color);
    });
    return tween;
}

} // namespace

SegmentControlBase::SegmentControlBase() = default;

// To be called once per control, since each call adds the segments to the lists again.
void SegmentControlBase::Wire() {
    for (Control* segment : Owner().FindAllInChildren<Control>(Inactive::Include)) {
        // The search can return the control's own object, which is not a segment.
        if (&segment->Owner() == &Owner())
            continue;
        const int index = SegmentCount();
        m_Segments.emplace_back(segment);
        // An entry goes in even where no label is found, so that both lists share one index. Users
        // of TextOf therefore check for null.
        m_SegmentTexts.emplace_back(segment->Owner().FindInChildren<Label>(Inactive::Include));
        Widget& widget = segment->GetWidget();
        m_Triggers +=
            widget.On(PointerAction::Down).Subscribe([this, index](const PointerEvent& e) { OnDown(index, e); });
        m_Triggers += widget.On(PointerAction::Drag).Subscribe([this](const PointerEvent& e) { OnDrag(e); });
        m_Triggers += widget.On(PointerAction::Up).Subscribe([this](const PointerEvent& e) { OnUp(e); });
    }
    RefreshTexts();
}

void SegmentControlBase::SetActivePropertyIndex(int index) {
    if (index != m_ActivePropertyIndex)
        Apply(index, false);
}

void SegmentControlBase::RefreshTexts(bool greyInactive) {
    for (int i = 0; i < SegmentCount(); ++i) {
        if (Label* text = TextOf(i)) {
            const bool active = i == m_ActivePropertyIndex;
            text->SetColor(active || !greyInactive ? UIConfig::propertyTextBaseColor
                                                   : UIConfig::propertyTextInactiveColor);
        }
    }
}

void SegmentControlBase::OnSegmentSelected(int index) {
    if (index == m_ActivePropertyIndex)
        return;
    // Applied before the event is raised, so listeners already find the new index active.
    Apply(index, true);
    onValueChanged.Raise(index);
}

void SegmentControlBase::OnDown(int index, const PointerEvent& event) {
    if (!event.IsPrimary())
        return;
    // Comes before the check, so a press is answered even while the control takes no input.
    OnPressed();
    if (!TakesInput())
        return;
    m_DragStartPointerPosition = event.position;
    m_CanClick = true;
    m_CanDragSelect = true;
    m_InteractingSegment = index;
}

void SegmentControlBase::OnDrag(const PointerEvent& event) {
    if (!m_CanDragSelect || !event.IsPrimary() || m_InteractingSegment < 0)
        return;
    const float d = DragDistance(m_DragStartPointerPosition, event.position);
    if (std::abs(d) <= k_SegmentSwitchDragDistance)
        return;
    const int k = m_InteractingSegment;
    // The step counts from the pressed segment, not the active one: a press on 0 while 2 is
    // active, dragged forwards, selects 1. Past either end next stays -1 and the flags are kept,
    // so the release can still count as a click.
    int next = -1;
    if (d > 0 && k < SegmentCount() - 1)
        next = k + 1;
    else if (d < 0 && k >= 1)
        next = k - 1;
    if (next < 0)
        return;
    OnSegmentSelected(next);
    // Allows one step per press: further dragging changes nothing until the next OnDown, and the
    // release is not taken as a click.
    m_CanClick = false;
    m_CanDragSelect = false;
}

void SegmentControlBase::OnUp(const PointerEvent& event) {
    if (!event.IsPrimary())
        return;
    OnReleased();
    // The release position is tested as well, in case no drag event reported it. This has to come
    // before the drag flag is cleared; if it switches, it clears m_CanClick and the click below is
    // skipped.
    OnDrag(event);
    m_CanDragSelect = false;
    if (m_CanClick && !event.canceled) {
        for (int i = 0; i < SegmentCount(); ++i) {
            if (Segment(i).IsSelected())
                OnSegmentSelected(i);
        }
    }
    m_CanClick = false;
}

SegmentedPropertyControl::SegmentedPropertyControl() : m_Image(Owner().Find<Picture>()) {
    m_TweenRunner.Init(*this);
    Wire();
}

void SegmentedPropertyControl::Apply(int index, bool) {
    m_ActivePropertyIndex = index;
    for (int i = 0; i < SegmentCount(); ++i) {
        if (Picture* face = Segment(i).Face())
            face->SetColor(i == index ? k_ActiveSegment : k_Transparent);
    }
    RefreshTexts();
}

void SegmentedPropertyControl::TweenGround(Color to) {
    if (m_Image)
        m_TweenRunner.StartTween(FaceTween(*m_Image, to, UIConfig::propertyColorTransitionTime), EaseType::EaseInCubic);
}

void SegmentedPropertyControl::OnPressed() {
    TweenGround(UIConfig::propertyPressedColor);
}

void SegmentedPropertyControl::OnReleased() {
    TweenGround(UIConfig::propertyBaseColor);
}

CarouselPropertyControl::CarouselPropertyControl() : m_Underline(GetWidget().Find("Underline")) {
    m_CursorPositionTweenRunner.Init(*this);
}

void CarouselPropertyControl::OnStart() {
    // Once laid out, the underline starts under the active segment.
    GetWidget().LayoutNow();
    if (m_Underline && SegmentCount() > 0) {
        // A segment without a label lends its own widget instead. Only x is taken from it, so the
        // underline keeps its height.
        const Label* text = TextOf(m_ActivePropertyIndex);
        const Widget& under = text ? text->GetWidget() : Segment(m_ActivePropertyIndex).GetWidget();
        m_Underline->SetScreenPosition({under.ScreenPosition().x, m_Underline->ScreenPosition().y});
    }
}

void CarouselPropertyControl::Apply(int index, bool byUser) {
    SegmentedPropertyControl::Apply(index, byUser);
    // Index and faces are already set at this point; only the user's choice goes on to slide the
    // underline.
    if (!byUser || !m_Underline)
        return;
    // The underline slides under the chosen segment's text.
    const Label* text = TextOf(index);
    const Widget& under = text ? text->GetWidget() : Segment(index).GetWidget();
    const Vec2 from = m_Underline->ScreenPosition();
    PositionTween tween;
    tween.startValue = Vec3(from, 0.0f);
    tween.targetValue = Vec3(under.ScreenPosition().x, from.y, 0.0f);
    tween.SetDuration(UIConfig::propertyColorTransitionTime);
    tween.SetIgnoreTimeScale(true);
    tween.AddOnChangedCallback([cursor = m_Underline](const Vec3& at) {
        if (cursor)
            cursor->SetScreenPosition(Vec2(at));
    });
    m_CursorPositionTweenRunner.StartTween(std::move(tween), EaseType::EaseInCubic);
}

VerticalModeSelector::VerticalModeSelector(float segmentSize, bool changeTextColorOfDisabledSegments)
    : m_SegmentSize(segmentSize),
      m_Container(GetWidget().Find("Container")),
      m_ChangeTextColorOfDisabledSegments(changeTextColorOfDisabledSegments) {
    m_TweenRunner.Init(*this);
    Wire();
    // Wire has already greyed the texts of the inactive segments, so this has to come after it to
    // undo that.
    if (!m_ChangeTextColorOfDisabledSegments)
        RefreshTexts(false);
}

void VerticalModeSelector::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    for (int i = 0; i < SegmentCount(); ++i) {
        Label* text = TextOf(i);
        if (!text)
            continue;
        // Enabling gives even the inactive segments the base colour; disabling leaves the active
        // segment's text as it is.
        if (interactable)
            text->SetColor(UIConfig::propertyTextBaseColor);
        else if (i != m_ActivePropertyIndex)
            text->SetColor(UIConfig::propertyTextInactiveColor);
    }
}

void VerticalModeSelector::Apply(int index, bool) {
    m_ActivePropertyIndex = index;
    // The container itself moves: with segments of 40, index 2 puts it at y = -80.
    const float target = -m_SegmentSize * static_cast<float>(index);
    if (m_Container) {
        // Taken anew for each move, so a change during a slide goes on from where the container
        // stands. Between 0 and -80, a = 0.5 gives -40.
        m_MoveStartYPos = m_Container->AnchoredPosition().y;
        FloatTween tween;
        tween.startValue = 0.0f;
        tween.targetValue = 1.0f;
        tween.SetDuration(UIConfig::propertyColorTransitionTime);
        tween.SetIgnoreTimeScale(true);
        tween.AddOnChangedCallback([this, target](float a) {
            m_Container->SetAnchoredPosition({m_Container->AnchoredPosition().x, Lerp(m_MoveStartYPos, target, a)});
        });
        m_TweenRunner.StartTween(std::move(tween), EaseType::EaseInCubic);
    }
    if (m_ChangeTextColorOfDisabledSegments)
        RefreshTexts();
}

} // namespace Quarn

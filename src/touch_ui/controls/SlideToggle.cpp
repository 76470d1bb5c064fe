/*
 * Turns presses, drags and releases on the object into one on/off state and slides the handle to
 * match. The pointer handlers share two flags set on the press: one says that the release may
 * still count as a tap, the other that a drag may still switch. User input ends in `Toggle`, which
 * raises `onValueChanged`, while `SetOn` changes the same state silently. Both then call
 * `Refresh`, which derives colours and handle position from the state and the lock, so it must run
 * after either of them changes.
 */
#include "touch_ui/controls/SlideToggle.h"

#include "engine/widgets/Picture.h"
#include "touch_ui/controls/Utilities.h"

namespace Quarn {

SlideToggle::SlideToggle(Colors colors)
    : m_InputCaptureRect(&GetWidget()),
      m_HandleImage(&GetWidget().Find("Handle")->Owner().Get<Picture>()),
      m_BackgroundAreaImage(GetWidget().Find("Track") ? &GetWidget().Find("Track")->Owner().Get<Picture>()
                                                      : &Owner().Get<Picture>()),
      m_HandleRectTransform(GetWidget().Find("Handle")),
      m_Interactable(colors),
      m_Working(colors) {
    using namespace EventTriggerUtility;
    SceneObject& input = m_InputCaptureRect->Owner();
    m_Triggers += CreateEventTrigger(
        input, [this](const PointerEvent& e) { OnPointerDown(e); }, PointerAction::Down);
    m_Triggers += CreateEventTrigger(
        input, [this](const PointerEvent& e) { OnDrag(e); }, PointerAction::Drag);
    m_Triggers += CreateEventTrigger(
        input, [this](const PointerEvent& e) { OnPointerUp(e); }, PointerAction::Up);
    m_ColorTweenRunner.Init(*this);
    m_MoveHandleTweenRunner.Init(*this);
    // `Refresh` slides toward the two resting places, so they must be measured before anything can
    // call it.
    OnStart();
}

void SlideToggle::OnStart() {
    // The resting places lie a quarter of the width to either side of the anchor: a track 44 wide
    // gives 11 for on and -11 for off. `Refresh` does not measure again, so a new width counts
    // only after another `OnStart`.
    const float width = m_BackgroundAreaImage->GetWidget().Size().x;
    m_OnXPos = width * 0.25f;
    m_OffXPos = width * -0.25f;
    // Puts the handle in place first, so the tween that `Refresh` begins starts and ends at the
    // same x and nothing slides at the start.
    m_HandleRectTransform->SetAnchoredPosition(
        {m_IsOn ? m_OnXPos : m_OffXPos, m_HandleRectTransform->AnchoredPosition().y});
    Refresh();
}

void SlideToggle::SetOn(bool on) {
    if (on == m_IsOn)
        return;
    m_IsOn = on;
    Refresh();
}

void SlideToggle::SetInteractable(bool interactable) {
    if (interactable == m_IsInteractable)
        return;
    m_IsInteractable = interactable;
    Refresh();
}

Subscription SlideToggle::AddListener(std::function<void()> callback) {
    return onValueChanged.Subscribe([callback = std::move(callback)](bool) { callback(); });
}

void SlideToggle::OnPointerDown(const PointerEvent& event) {
    if (!m_IsInteractable || !event.IsPrimary())
        return;
    m_CanClick = true;
    m_CanDragSelect = true;
    m_DragStartPointerPosition = event.position;
}

void SlideToggle::OnDrag(const PointerEvent& event) {
    if (!m_IsInteractable || !m_CanDragSelect || !event.IsPrimary())
        return;
    const float dx = event.position.x - m_DragStartPointerPosition.x;
    if (std::abs(dx) <= k_ToggleDragDistance)
        return;
    // Only a drag toward the other side switches. From off, dx = 21 turns the toggle on at once;
    // from on, dx = 30 does nothing and leaves `m_CanClick` set, so the release still counts as a
    // tap and turns it off.
    if ((dx > 0 && !m_IsOn) || (dx < 0 && m_IsOn)) {
        Toggle(dx > 0);
        // With both flags down, neither the rest of this drag nor its release can switch again
        // before the next press.
        m_CanClick = false;
        m_CanDragSelect = false;
    }
}

void SlideToggle::OnPointerUp(const PointerEvent& event) {
    if (!m_IsInteractable || !event.IsPrimary())
        return;
    // The pointer may pass the threshold in the release itself, so its position is tried as a drag
    // before the tap is decided.
    OnDrag(event);
    m_CanDragSelect = false;
    if (m_CanClick && !event.canceled)
        Toggle(!m_IsOn);
    m_CanClick = false;
}

void SlideToggle::Toggle(bool on) {
    if (on == m_IsOn)
        return;
    m_IsOn = on;
    Refresh();
    // Listeners run last and so already read the new state from `IsOn`.
    onValueChanged.Raise(on);
}

void SlideToggle::Refresh() {
    const float alpha = m_IsInteractable ? 1.0f : 0.3f;
    const auto faded = [alpha](Color color) { return color.WithAlpha(color.a * alpha); };
    // Fades start from the untouched `m_Interactable` colours. Fading `m_Working` in place would
    // compound, 0.3 and then 0.09, and unlocking could not bring the colours back.
    m_Working = {faded(m_Interactable.handleOff), faded(m_Interactable.handleOn), faded(m_Interactable.backgroundOff),
                 faded(m_Interactable.backgroundOn)};
    const Color handle = m_IsOn ? m_Working.handleOn : m_Working.handleOff;
    if (Owner().IsActive()) {
        ColorTween color;
        color.startValue = m_HandleImage->GetColor();
        color.targetValue = handle;
        // All channels move, so that the faint look of a locked toggle reaches the handle too.
        color.tweenMode = ColorTweenMode::All;
        color.SetDuration(UIConfig::propertyColorTransitionTime);
        color.SetIgnoreTimeScale(true);
        color.AddOnChangedCallback([image = m_HandleImage](const Color& c) {
            if (image)
                image->SetColor(c);
        });
        m_ColorTweenRunner.StartTween(std::move(color), EaseType::EaseInCubic);

        // The slide starts from where the handle is now, so a switch in mid-slide turns back
        // without a jump.
        m_MoveStartXPos = m_HandleRectTransform->AnchoredPosition().x;
        FloatTween move;
        move.startValue = 0.0f;
        move.targetValue = 1.0f;
        move.SetDuration(UIConfig::propertyColorTransitionTime);
        move.SetIgnoreTimeScale(true);
        move.AddOnChangedCallback([this, target = m_IsOn ? m_OnXPos : m_OffXPos](float step) {
            const Vec2 at = m_HandleRectTransform->AnchoredPosition();
            m_HandleRectTransform->SetAnchoredPosition({Lerp(m_MoveStartXPos, target, step), at.y});
        });
        m_MoveHandleTweenRunner.StartTween(std::move(move), EaseType::EaseInCubic);
    } else {
        // An inactive object gets the end state directly, with no tween.
        m_HandleImage->SetColor(handle);
        m_HandleRectTransform->SetAnchoredPosition(
            {m_IsOn ? m_OnXPos : m_OffXPos, m_HandleRectTransform->AnchoredPosition().y});
    }
    m_BackgroundAreaImage->SetColor(m_IsOn ? m_Working.backgroundOn : m_Working.backgroundOff);
}

} // namespace Quarn

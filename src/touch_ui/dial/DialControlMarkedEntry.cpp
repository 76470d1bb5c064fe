/*
 * Keeps a mark's button, label and tap event in step with the angle, radius and font size it is
 * given. The constructor looks the parts up once, and the setters skip a part that was not found.
 * A tap raises the angle held at that moment, so a later SetAngle needs no new subscription.
 */
#include "touch_ui/dial/DialControlMarkedEntry.h"

#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"

#include <cmath>
#include <limits>

namespace Quarn {

DialControlMarkedEntry::DialControlMarkedEntry()
    : m_Text(Owner().FindInChildren<Label>(Inactive::Include)), m_Button(GetWidget().Find("Button")) {
    if (m_Button) {
        m_ButtonImage = m_Button->Owner().Find<Picture>();
        m_Tap = m_Button->On(PointerAction::Click).Subscribe([this] { entryTapped.Raise(m_Angle); });
    }
    if (m_Text)
        m_FontSize = m_Text->Style().size;
}

void DialControlMarkedEntry::SetRadius(float radius) {
    // Only an exactly equal radius returns here, as no positive float is smaller than denorm_min.
    if (std::abs(radius - m_Radius) < std::numeric_limits<float>::denorm_min())
        return;
    m_Radius = radius;
    if (m_Button)
        m_Button->SetAnchoredPosition({-radius, m_Button->AnchoredPosition().y});
}

void DialControlMarkedEntry::SetFontSize(float size) {
    if (size == m_FontSize)
        return;
    m_FontSize = size;
    if (m_Text)
        m_Text->SetFontSize(size);
}

void DialControlMarkedEntry::SetInteractable(bool interactable) {
    if (m_ButtonImage)
        m_ButtonImage->SetTakesHits(interactable);
    // Without a picture there are no hits to switch, so the subscription itself is replaced.
    if (m_Button && !m_ButtonImage)
        m_Tap = interactable ? m_Button->On(PointerAction::Click).Subscribe([this] { entryTapped.Raise(m_Angle); })
                             : Subscription();
}

std::string DialControlMarkedEntry::text() const {
    return m_Text ? m_Text->Text() : std::string();
}

void DialControlMarkedEntry::SetText(std::string text) {
    if (m_Text)
        m_Text->SetText(std::move(text));
}

} // namespace Quarn

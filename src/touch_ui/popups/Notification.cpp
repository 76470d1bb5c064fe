#include "touch_ui/popups/Notification.h"

#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"

namespace Quarn {

void ShowIcon(Picture& image, Sprite icon) {
    const bool shown = static_cast<bool>(icon);
    if (shown)
        image.SetSprite(std::move(icon));
    image.Owner().SetActive(shown);
}

Notification::Notification(Widget& container)
    : BasePopup(container), m_Image(&container.Owner().FindDescendant("Icon")->Get<Picture>()) {}

NotificationData Notification::DefaultData() const {
    return {.displayDuration = m_DefaultDisplayDuration, .fadeDuration = m_DefaultFadeDuration, .text = "", .icon = {}};
}

void Notification::Display(NotificationData data) {
    ShowIcon(*m_Image, std::move(data.icon));
    m_TextField->SetText(std::move(data.text));
    StartAnimation(AnimationInOut(data.displayDuration, data.fadeDuration));
}

BigNotification::BigNotification(Widget& container) : BasePopup(container) {
    const std::vector<Label*> labels = container.Owner().FindAllInChildren<Label>(Inactive::Include);
    m_TitleField = labels.at(0);
    m_TextField = labels.at(1);
}

BigNotificationData BigNotification::DefaultData() const {
    return {
        .text = "", .title = "", .displayDuration = m_DefaultDisplayDuration, .fadeDuration = m_DefaultFadeDuration};
}

void BigNotification::Display(BigNotificationData data) {
    m_TitleField->SetText(std::move(data.title));
    m_TextField->SetText(std::move(data.text));
    StartAnimation(AnimationInOut(data.displayDuration, data.fadeDuration));
}

} // namespace Quarn

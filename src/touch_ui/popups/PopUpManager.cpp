#include "touch_ui/popups/PopUpManager.h"

#include "touch_ui/popups/ModalPopup.h"
#include "touch_ui/popups/Notification.h"
#include "touch_ui/popups/Tooltip.h"

namespace Quarn {

PopUpManager::PopUpManager(Tooltip& tooltip, Notification& notification, BigNotification& bigNotification,
                           ModalPopup& modal)
    : m_Tooltip(&tooltip), m_Notification(&notification), m_BigNotification(&bigNotification), m_ModalPopUp(&modal) {}

TooltipData PopUpManager::GetTooltipData() const {
    return m_Tooltip->DefaultData();
}

void PopUpManager::DisplayTooltip(TooltipData data) {
    m_Tooltip->Display(std::move(data));
}

NotificationData PopUpManager::GetNotificationData() const {
    return m_Notification->DefaultData();
}

void PopUpManager::DisplayNotification(NotificationData data) {
    m_Notification->Display(std::move(data));
}

BigNotificationData PopUpManager::GetBigNotificationData() const {
    return m_BigNotification->DefaultData();
}

void PopUpManager::DisplayBigNotification(BigNotificationData data) {
    m_BigNotification->Display(std::move(data));
}

ModalPopupData PopUpManager::GetModalPopUpData() const {
    return m_ModalPopUp->DefaultData();
}

void PopUpManager::DisplayModalPopUp(ModalPopupData data) {
    m_ModalPopUp->Display(std::move(data));
}

} // namespace Quarn

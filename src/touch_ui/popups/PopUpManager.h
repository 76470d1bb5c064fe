#pragma once

#include "engine/scene/Component.h"
#include "touch_ui/popups/PopUpData.h"

namespace Quarn {

class BigNotification;
class ModalPopup;
class Notification;
class Tooltip;

/// The one way to show a pop-up: take the defaults of a kind, change what is needed, and display them.
class PopUpManager final : public Component {
public:
    PopUpManager(Tooltip& tooltip, Notification& notification, BigNotification& bigNotification, ModalPopup& modal);

    TooltipData GetTooltipData() const;
    void DisplayTooltip(TooltipData data);
    NotificationData GetNotificationData() const;
    void DisplayNotification(NotificationData data);
    BigNotificationData GetBigNotificationData() const;
    void DisplayBigNotification(BigNotificationData data);
    ModalPopupData GetModalPopUpData() const;
    void DisplayModalPopUp(ModalPopupData data);

private:
    Handle<Tooltip> m_Tooltip;
    Handle<Notification> m_Notification;
    Handle<BigNotification> m_BigNotification;
    Handle<ModalPopup> m_ModalPopUp;
};

} // namespace Quarn

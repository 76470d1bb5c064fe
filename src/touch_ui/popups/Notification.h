#pragma once

#include "touch_ui/popups/BasePopup.h"
#include "touch_ui/popups/PopUpData.h"

namespace Quarn {

class Picture;

/// A short notice with an optional icon, which fades out by itself.
class Notification final : public BasePopup {
public:
    /// The container has a child "Icon" with a picture.
    explicit Notification(Widget& container);

    NotificationData DefaultData() const;
    void Display(NotificationData data);

private:
    Handle<Picture> m_Image;
};

/// A notice with a title, which fades out by itself.
class BigNotification final : public BasePopup {
public:
    /// The container's first label is the title, the second the text.
    explicit BigNotification(Widget& container);

    BigNotificationData DefaultData() const;
    void Display(BigNotificationData data);

private:
    Handle<Label> m_TitleField;
};

/// Shows the icon if there is one, and hides its object otherwise.
void ShowIcon(Picture& image, Sprite icon);

} // namespace Quarn

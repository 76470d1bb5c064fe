#pragma once

#include "app/shell/avatars/UserUIController.h"

namespace Quarn {

class Button;
class Picture;

/// A collaborator's bubble: the user's colour, a mark while followed, and the muted and speaking icons. Clicked, it
/// opens the user's details beside `m_InfoAnchor`, or closes them when they are open for this user. A bubble built
/// without a `Button` only shows who is there.
class UserUIButton : public UserUIController {
public:
    UserUIButton();

    bool HasIcon(std::size_t index) const;
    bool IsFollowingShown() const;

protected:
    void UpdateUI() override;
    virtual void UpdateIcons();
    virtual void OnUserClick();
    virtual bool IsSelected() const;

    void UpdateBackground();

    Handle<Button> m_Button;
    Handle<Widget> m_InfoAnchor;
    Handle<Widget> m_IsFollowingIcon;
    Handle<Visual> m_ButtonBackground;
    /// Icon 0 is muted and icon 1 speaking, unless a subclass says otherwise.
    std::vector<Handle<Widget>> m_Icons;
    Handle<Widget> m_IconMask;
    Handle<Picture> m_MicVolume;
    Subscription m_Click;
};

} // namespace Quarn

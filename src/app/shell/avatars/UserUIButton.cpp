/*
 * Adds to a user's view the parts that depend on live state: the selected look, the follow mark,
 * the icons and the click. UpdateUI redraws all of them from the current store, and nothing here
 * subscribes to it, so whoever owns the bubble has to call UpdateUser again after a change. A
 * click only dispatches actions, and the new look comes with the next redraw.
 */
#include "app/shell/avatars/UserUIButton.h"

#include "app/state/UIStateManager.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/controls/Button.h"
#include "touch_ui/UIConfig.h"

namespace Quarn {

UserUIButton::UserUIButton() {
    Widget& widget = GetWidget();
    m_ButtonBackground = widget.parts.visual;
    m_InfoAnchor = widget.Find("Info Anchor");
    m_IsFollowingIcon = widget.Find("Following");
    m_IconMask = widget.Find("Icons");
    // Icons are known by their order among the children, so reordering them in a template changes
    // which one UpdateIcons switches.
    if (m_IconMask) {
        for (SceneObject& icon : m_IconMask->Owner().Children())
            m_Icons.push_back(icon.Get<Widget>());
    }
    if (Widget* volume = widget.Find("Mic Volume"))
        m_MicVolume = volume->Owner().Get<Picture>();
    if (Button* button = Owner().Find<Button>()) {
        m_Button = *button;
        m_Click = button->clicked.Subscribe([this] { OnUserClick(); });
    }
}

bool UserUIButton::HasIcon(std::size_t index) const {
    return index < m_Icons.size() && m_Icons[index] && m_Icons[index]->Owner().IsActiveSelf() && m_IconMask &&
           m_IconMask->Owner().IsActiveSelf();
}

bool UserUIButton::IsFollowingShown() const {
    return m_IsFollowingIcon && m_IsFollowingIcon->Owner().IsActiveSelf();
}

// The base goes first: it applies the user's colour and the regular initials, which
// UpdateBackground then replaces while the bubble is selected.
void UserUIButton::UpdateUI() {
    UserUIController::UpdateUI();
    UpdateBackground();
    UpdateIcons();
}

void UserUIButton::UpdateBackground() {
    Color tint = m_UserColor;
    if (IsSelected()) {
        tint = bubbleColorSelected;
        SetInitialsColor(initialsTextColorAvatarSelected);
        if (m_ButtonBackground)
            m_ButtonBackground->SetColor(UIConfig::propertySelectedColor);
    } else if (m_ButtonBackground) {
        m_ButtonBackground->SetColor(Color{0, 0, 0, 0});
    }
    if (m_IsFollowingIcon)
        m_IsFollowingIcon->Owner().SetActive(IsFollowing());
    TintColoredImages(tint);
}

void UserUIButton::UpdateIcons() {
    const NetworkUserData* user = RoomUser();
    const bool muted = IsMuted();
    const float volume = user ? user->voiceStateData.micVolume : 0.0f;
    // Nobody hears a user muted for everybody, whatever level their viewer last sent.
    const bool speaking = volume > 0 && !(user && user->voiceStateData.isServerMuted);
    if (!m_Icons.empty() && m_Icons[0])
        m_Icons[0]->Owner().SetActive(muted);
    if (m_Icons.size() > 1 && m_Icons[1])
        m_Icons[1]->Owner().SetActive(speaking);
    if (speaking && m_MicVolume)
        m_MicVolume->SetFillAmount(volume);
    // The container shows if either icon does; with both off, it is hidden too.
    if (m_IconMask)
        m_IconMask->Owner().SetActive(muted || speaking);
}

void UserUIButton::OnUserClick() {
    const Widget& anchor = m_InfoAnchor ? *m_InfoAnchor : GetWidget();
    if (!IsSelected()) {
        const Vec2 at = anchor.ScreenPosition();
        // The user is stored before the dialog opens, as IsSelected needs both the open dialog and
        // the matching id.
        Dispatcher::Dispatch(ActionTypes::SetUserInfo, UserInfoDialogData{m_MatchmakerId, Vec3(at, 0)});
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::CollaborationUserInfo);
        return;
    }
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
}

bool UserUIButton::IsSelected() const {
    const UIStateData& state = UIStateManager::current().stateData();
    // Without the check for an empty id, a cleared bubble would match a selected user whose id is
    // empty.
    return !m_MatchmakerId.empty() && state.activeDialog == DialogType::CollaborationUserInfo &&
           state.SelectedUserData.matchmakerId == m_MatchmakerId;
}

} // namespace Quarn

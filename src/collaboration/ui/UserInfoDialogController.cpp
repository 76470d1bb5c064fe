/*
 * Fills the dialog for the selected collaborator and keeps it current while the room changes. A
 * new selection in the UI state goes through OnStateChanged, which places the dialog and calls
 * UpdateUser with force; a room connection change runs UpdateUser again for the same id.
 * UpdateUser looks up the identity and sets the texts, then UpdateUI paints the colour and the
 * mute state. The two buttons act on the id held at the time of the click and then close the
 * dialog.
 */
#include "collaboration/ui/UserInfoDialogController.h"

#include "app/shell/avatars/UserUIController.h"
#include "app/shell/utilities/UIUtils.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "collaboration/ui/CollaboratorView.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/controls/Button.h"

namespace Quarn {
namespace {

// A name that is not found gives an empty handle, so the update methods test each handle before
// they use it.
template <typename T>
Handle<T> Part(Widget& dialog, std::string_view name) {
    Widget* widget = dialog.Find(name);
    return widget ? Handle<T>(widget->Owner().Find<T>()) : Handle<T>();
}

} // namespace

UserInfoDialogController::UserInfoDialogController(UIStateManager& store)
    : m_Store(store), m_UserColor(UserUIController::bubbleColorRegular) {
    Widget& dialog = GetWidget();
    m_Initials = Part<Label>(dialog, "Initials");
    m_Bubble = Part<Picture>(dialog, "Bubble");
    m_FullName = Part<Label>(dialog, "Full Name");
    m_MuteText = Part<Label>(dialog, "Mute Text");
    if (Widget* on = dialog.Find("Mic On"))
        m_MicOnIcon = *on;
    if (Widget* off = dialog.Find("Mic Off"))
        m_MicOffIcon = *off;
    if (Widget* follow = dialog.Find("Follow")) {
        // The handler reads m_MatchmakerId when it is clicked, so this one subscription serves
        // whichever user is shown.
        m_Subscriptions += follow->Owner().Get<Button>().clicked.Subscribe([this] {
            CollaboratorView::Follow(m_Store, m_MatchmakerId);
            CloseIfActive();
        });
    }
    if (Widget* mute = dialog.Find("Mute")) {
        m_Subscriptions += mute->Owner().Get<Button>().clicked.Subscribe([this] {
            Dispatcher::Dispatch(ActionTypes::ToggleUserMicrophone, m_MatchmakerId);
            CloseIfActive();
        });
    }
    m_Subscriptions +=
        UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnStateChanged(state); });
    // The record passed in is ignored because UpdateUser reads the store itself. Without force the
    // texts are set only if the id or the identity differs from what was drawn.
    m_Subscriptions += UIStateManager::roomConnectionStateChanged.Subscribe(
        [this](const RoomConnectionStateData&) { UpdateUser(m_MatchmakerId, false); });
}

// Closing means opening None, which would also shut a different dialog that had become active,
// hence the test.
void UserInfoDialogController::CloseIfActive() const {
    if (m_Store.stateData().activeDialog == DialogType::CollaborationUserInfo)
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
}

void UserInfoDialogController::OnStateChanged(const UIStateData& state) {
    // UI state changes that leave the selection alone end here; otherwise each would place and
    // redraw the dialog again.
    if (state.SelectedUserData == m_UserDialogData)
        return;
    m_UserDialogData = state.SelectedUserData;
    // In VR the interface stands on its own panel, where the dialog keeps its place.
    if (state.navigationState.navigationMode != NavigationMode::VR)
        PlaceBelow(Vec2(m_UserDialogData.dialogPosition));
    UpdateUser(m_UserDialogData.matchmakerId, true);
}

void UserInfoDialogController::PlaceBelow(Vec2 anchor) {
    // Hung from its top edge a little below the bubble or row that opened it, clear of the bar, and kept on screen.
    constexpr float k_Gap = 16;
    Widget& dialog = GetWidget();
    // The pivot is the middle of the top edge, with y growing upwards: an anchor at (500, 700)
    // puts that edge at y 684.
    dialog.SetPivot({0.5f, 1});
    Vec2 at = anchor - Vec2(0, k_Gap);
    if (const Widget* parent = dialog.Parent()) {
        const Rect screen = parent->ScreenRect();
        // Half the width plus 8, so the sides keep 8 units from the screen's edges.
        const float half = dialog.Size().x / 2 + k_Gap / 2;
        // On a screen from 0 to 1000 a dialog 300 wide has a half of 158, so x stays within 158 to
        // 842. The inner max keeps the upper bound from dropping below the lower one, which
        // std::clamp requires, when the parent is narrower than the dialog.
        at.x = std::clamp(at.x, screen.min.x + half, std::max(screen.min.x + half, screen.max.x - half));
    }
    dialog.SetScreenPosition(at);
}

void UserInfoDialogController::UpdateUser(const std::string& matchmakerId, bool force) {
    // As the bubbles do: an identity that arrives, or a colour that changes, after the id was first shown is drawn.
    const UserIdentity identity = m_Store.GetUserIdentityFromSession(matchmakerId);
    // This must be worked out before the next line overwrites the old id.
    const bool drawn = matchmakerId == m_MatchmakerId && identity == m_Identity;
    m_MatchmakerId = matchmakerId;
    // A default identity means none is known yet. m_Identity then stays as it was, so the real one
    // still counts as a difference when a later room change brings it.
    if (identity != UserIdentity{} && (!drawn || force)) {
        m_Identity = identity;
        m_UserColor = UserUIController::ColorFor(identity.colorIndex, m_Store.stateData());
        if (m_Initials && !identity.fullName.empty())
            m_Initials->SetText(UIUtils::CreateInitialsFor(identity.fullName));
        if (m_FullName)
            m_FullName->SetText(identity.fullName);
    }
    UpdateUI();
}

void UserInfoDialogController::UpdateUI() {
    if (m_Bubble)
        m_Bubble->SetColor(m_UserColor);
    // Read from the store on every call, so a mute change shows even when the identity has not
    // changed.
    const bool locallyMuted = CollaboratorView::IsLocallyMuted(m_Store.roomConnectionStateData(), m_MatchmakerId);
    if (m_MicOnIcon)
        m_MicOnIcon->Owner().SetActive(!locallyMuted);
    if (m_MicOffIcon)
        m_MicOffIcon->Owner().SetActive(locallyMuted);
    if (m_MuteText)
        m_MuteText->SetText(locallyMuted ? "Unmute this user" : "Mute this user");
}

} // namespace Quarn

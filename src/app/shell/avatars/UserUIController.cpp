/*
 * Draws one user from the store: UpdateUser looks up the identity, stores it with its colour,
 * hands it to the overridable overload for the text, and ends in UpdateUI, which subclasses
 * extend. Mute and follow states are not cached but read from the store by matchmaker id on each
 * call, so even an unchanged user gets UpdateUI. The bubble and the initials are optional, and
 * each use checks its handle first.
 */
#include "app/shell/avatars/UserUIController.h"

#include "app/shell/utilities/UIUtils.h"
#include "app/state/UIStateManager.h"
#include "engine/widgets/Label.h"

namespace Quarn {

UserUIController::UserUIController() {
    Widget& widget = GetWidget();
    if (Widget* bubble = widget.Find("Bubble"); bubble && bubble->parts.visual)
        m_UserColoredImages.push_back(*bubble->parts.visual);
    if (Widget* initials = widget.Find("Initials"))
        m_Initials = initials->Owner().Get<Label>();
}

const std::string& UserUIController::InitialsText() const {
    // A static empty string, since the method returns a reference and must not bind it to a
    // temporary.
    static const std::string none;
    return m_Initials ? m_Initials->Text() : none;
}

Color UserUIController::ColorFor(int colorIndex, const UIStateData& ui) {
    return colorIndex == -1 ? bubbleColorRegular : ui.PaletteColor(colorIndex);
}

void UserUIController::UpdateUser(const std::string& matchmakerId, bool force) {
    const UIStateManager& store = UIStateManager::current();
    // The identity is read each time: a bubble may be shown before the room list names its user, and a user's
    // colour may change while they stay.
    const UserIdentity identity = store.GetUserIdentityFromSession(matchmakerId);
    // Compared before the id is overwritten below; afterwards the id would match every time.
    const bool drawn = matchmakerId == m_MatchmakerId && identity == m_Identity;
    m_MatchmakerId = matchmakerId;
    // An identity not known yet is not stored, even when forced, so when it arrives it differs
    // from the stored one and is drawn.
    if (identity == UserIdentity{} || (drawn && !force)) {
        UpdateUI();
        return;
    }
    m_Identity = identity;
    m_UserColor = ColorFor(identity.colorIndex, store.stateData());
    UpdateUser(identity);
    UpdateUI();
}

void UserUIController::UpdateUser(const UserIdentity& identity) {
    if (m_Initials && !identity.fullName.empty())
        m_Initials->SetText(UIUtils::CreateInitialsFor(identity.fullName));
}

void UserUIController::UpdateUI() {
    TintColoredImages(m_UserColor);
    SetInitialsColor(initialsTextColorRegular);
}

void UserUIController::ClearUser() {
    m_MatchmakerId.clear();
    // Forgetting the identity makes the same user count as new on the next UpdateUser, which
    // restores the initials.
    m_Identity = {};
    m_UserColor = bubbleColorRegular;
    if (m_Initials)
        m_Initials->SetText({});
    UpdateUI();
}

void UserUIController::TintColoredImages(Color color) {
    for (Handle<Visual>& image : m_UserColoredImages) {
        if (image)
            image->SetColor(color);
    }
}

void UserUIController::SetInitialsColor(Color color) {
    if (m_Initials)
        m_Initials->SetColor(color);
}

const NetworkUserData* UserUIController::RoomUser() const {
    return UIStateManager::current().roomConnectionStateData().FindAnyone(m_MatchmakerId);
}

bool UserUIController::IsFollowing() const {
    return !m_MatchmakerId.empty() &&
           m_MatchmakerId == UIStateManager::current().stateData().toolState.followUserTool.userId;
}

bool UserUIController::IsMuted() const {
    const NetworkUserData* user = RoomUser();
    return user && (user->voiceStateData.isLocallyMuted || user->voiceStateData.isServerMuted);
}

bool UserUIController::IsLocallyMuted() const {
    const NetworkUserData* user = RoomUser();
    return user && user->voiceStateData.isLocallyMuted;
}

} // namespace Quarn

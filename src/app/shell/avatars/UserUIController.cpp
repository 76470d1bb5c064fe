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
    static const std::string none;
    return m_Initials ? m_Initials->Text() : none;
}

Color UserUIController::ColorFor(int colorIndex, std::span<const Color> palette) {
    if (colorIndex == -1)
        return bubbleColorRegular;
    if (colorIndex < 0 || static_cast<std::size_t>(colorIndex) >= palette.size())
        return k_Gray;
    return palette[static_cast<std::size_t>(colorIndex)];
}

void UserUIController::UpdateUser(const std::string& matchmakerId, bool force) {
    if (matchmakerId == m_MatchmakerId && !force) {
        UpdateUI();
        return;
    }
    m_MatchmakerId = matchmakerId;
    const UIStateManager& store = UIStateManager::current();
    const UserIdentity identity = store.GetUserIdentityFromSession(matchmakerId);
    if (identity == UserIdentity{}) {
        UpdateUI();
        return;
    }
    const SharedList<Color>& palette = store.stateData().colorPalette;
    m_UserColor = ColorFor(identity.colorIndex, {palette.begin(), palette.size()});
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
    if (m_MatchmakerId.empty())
        return nullptr;
    const RoomConnectionStateData& room = UIStateManager::current().roomConnectionStateData();
    for (const NetworkUserData& user : room.users) {
        if (user.matchmakerId == m_MatchmakerId)
            return &user;
    }
    return room.localUser.matchmakerId == m_MatchmakerId ? &room.localUser : nullptr;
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

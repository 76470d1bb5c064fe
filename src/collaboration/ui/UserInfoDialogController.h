#pragma once

#include "app/state/records/ProjectRoom.h"
#include "app/state/records/UIStateData.h"
#include "core/Color.h"
#include "engine/widgets/WidgetPart.h"

#include <string>

namespace Quarn {

class Button;
class Label;
class Picture;
class UIStateManager;

/// The details of one collaborator, opened from their bubble or their row: follow their view, mute or unmute them.
class UserInfoDialogController final : public WidgetPart {
public:
    /// Finds its controls by name under the dialog: "Initials", "Bubble", "Full Name", "Follow", "Mute", "Mute Text",
    /// "Mic On" and "Mic Off".
    explicit UserInfoDialogController(UIStateManager& store);

    const std::string& MatchmakerId() const { return m_MatchmakerId; }

private:
    void OnStateChanged(const UIStateData& state);
    void PlaceBelow(Vec2 anchor);
    void UpdateUser(const std::string& matchmakerId, bool force);
    void UpdateUI();
    void CloseIfActive() const;

    UIStateManager& m_Store;
    Handle<Label> m_Initials;
    Handle<Picture> m_Bubble;
    Handle<Label> m_FullName;
    Handle<Label> m_MuteText;
    Handle<Widget> m_MicOnIcon;
    Handle<Widget> m_MicOffIcon;
    std::string m_MatchmakerId;
    UserIdentity m_Identity;
    Color m_UserColor;
    UserInfoDialogData m_UserDialogData;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn

#pragma once

#include "engine/widgets/WidgetPart.h"

namespace Quarn {

class WidgetGroup;
struct RoomConnectionStateData;
struct UISessionStateData;

/// Shows the app bar while somebody is signed in, and tells its avatar bar who is in the room.
class AppBarUIController final : public WidgetPart {
public:
    using ShowUsers = std::function<void(const std::vector<std::string>& matchmakerIds)>;

    AppBarUIController();

    /// The avatar bar is called when the room's users change, and with every UI record.
    void SetCollaboratorsList(ShowUsers showUsers);

private:
    void OnSessionChanged(const UISessionStateData& session);
    void OnRoomChanged(const RoomConnectionStateData& room);
    void ShowCollaborators() const;

    Handle<WidgetGroup> m_AppBarPanel;
    ShowUsers m_CollaboratorsList;
    std::vector<std::string> m_UserIds;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn

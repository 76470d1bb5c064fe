#pragma once

#include "app/state/records/UISessionStateData.h"
#include "engine/widgets/WidgetPart.h"

#include <optional>
#include <string>
#include <vector>

namespace Quarn {

class CollaborationUIController;

/// Shows the app bar while somebody is signed in, and tells its avatar bar who is in the room.
class AppBarUIController final : public Component {
public:
    AppBarUIController(Widget& left, Widget& right, CollaborationUIController& collaboratorsList);

private:
    void OnLoginState(LoginState state);
    void ShowCollaborators();

    Handle<Widget> m_Left;
    Handle<Widget> m_Right;
    Handle<CollaborationUIController> m_CollaboratorsList;
    std::optional<LoginState> m_LoginState;
    std::vector<std::string> m_UserIds;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn

#pragma once

#include "app/state/records/Flags.h"
#include "app/state/records/ProjectRoom.h"
#include "app/state/records/SharedList.h"
#include "services/projectserver/links/SharingLinkInfo.h"
#include "syncmodel/account/QuarnUser.h"

namespace Quarn {

enum class LoginState { LoggedOut, LoggingIn, LoggedIn, LoggingOut };
enum class ProjectListState { AwaitingUser, AwaitingUserData, Ready };

/// Each flag follows a connection of its own.
enum class CollaborationState { Disconnected = 0, ConnectedMatchmaker = 1, ConnectedRoom = 2, ConnectedNetcode = 4 };
template <>
inline constexpr bool k_IsFlagSet<CollaborationState> = true;

struct SessionState {
    CollaborationState collaborationState = CollaborationState::Disconnected;
    LoginState loggedState = LoginState::LoggedOut;
    ProjectListState projectListState = ProjectListState::AwaitingUser;
    /// None while nobody is signed in.
    std::shared_ptr<const QuarnUser> user;
    /// Not compared.
    UserIdentity userIdentity;
    /// A private user neither sees others nor is seen.
    bool isInPrivateMode = false;
    /// One for each listed project. It is a new list whenever a project or anybody in a room comes or goes.
    SharedList<ProjectRoom> rooms = SharedList<ProjectRoom>::Empty();
    /// A link waits for somebody to sign in.
    bool linkShareLoggedOut = false;
    LinkPermission linkSharePermission = LinkPermission::Private;
    /// The room of the open project when that came from a shared link and is not listed.
    ProjectRoom linkSharedProjectRoom;

    /// Among the listed projects only.
    const ProjectRoom* FindRoom(const std::string& serverProjectId) const;
    /// The local user's identity or that of anybody in a known room; the empty identity for an unknown id.
    UserIdentity FindIdentity(const std::string& matchmakerId) const;

    bool operator==(const SessionState& other) const;
};

/// The session record.
struct UISessionStateData {
    SessionState sessionState;

    bool operator==(const UISessionStateData&) const = default;
};

} // namespace Quarn

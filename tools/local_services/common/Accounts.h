#pragma once

#include "core/DateTime.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

class SharedState;

struct DemoUser {
    /// Short and lower-case, for it is also what one types on a command line.
    std::string id;
    std::string name;
    std::optional<DateTime> sessionExpiry{};
};

/// The users that the local services know, and the tokens that stand for them. Safe on any thread.
///
/// Given a shared state, the tokens are kept there, as digests, so that every process of the services that shares it
/// accepts them and a server that starts again still knows them.
class Accounts {
public:
    /// What a sync-server token allows: one user, on one server.
    struct SyncGrant {
        std::string userId;
        std::string serverId;
    };

    /// Starts with the users "ada", "ben", "chen" and "dalia", and no tokens but those of the shared state.
    explicit Accounts(std::shared_ptr<SharedState> state = nullptr);

    /// Replaces a user of the same id.
    void AddUser(DemoUser user);
    std::vector<DemoUser> Users() const;
    std::optional<DemoUser> FindUser(std::string_view userId) const;

    /// A new random token for a user. Throws std::invalid_argument for an unknown user.
    std::string IssueToken(const std::string& userId);
    /// Lets a text of the caller's choice stand for a user.
    void AcceptToken(const std::string& token, const std::string& userId);
    void RevokeToken(const std::string& token);
    /// The user behind the value of an Authorization header.
    std::optional<DemoUser> Authenticate(std::string_view authorization) const;

    std::string IssueSyncToken(SyncGrant grant);
    void ExpireSyncTokens();
    /// The grant behind the value of an Authorization header.
    std::optional<SyncGrant> AuthenticateSync(std::string_view authorization) const;

private:
    /// Brings the tokens up to date with the shared state. Under the mutex.
    void Refresh() const;
    /// Makes a change to the tokens, in the shared state too. Under the mutex.
    void Change(const std::function<void()>& change);

    const std::shared_ptr<SharedState> m_State;
    mutable std::mutex m_Mutex;
    std::map<std::string, DemoUser, std::less<>> m_Users;
    // By the digest of the token.
    mutable std::map<std::string, std::string, std::less<>> m_UserIdsByToken;
    mutable std::map<std::string, SyncGrant, std::less<>> m_SyncGrants;
    mutable std::string m_Stamp;
};

} // namespace Quarn

/*
 * Hands out login and sync tokens and recognises them again by a digest, so the tokens themselves
 * are neither kept nor written. Lookups first reload the stored tables if they have changed, and
 * changes rewrite them through SharedState, which lets several processes accept each other's
 * tokens. Without a SharedState the tables live in memory alone. The users are not stored: each
 * process has its own list, guarded by the same mutex as the tables.
 */
#include "local_services/common/Accounts.h"

#include "core/Crypto.h"
#include "local_services/common/SharedState.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Quarn {
namespace {

constexpr std::size_t k_TokenBytes = 24;
constexpr const char* k_StateFile = "accounts.json";

template <class Map>
std::optional<typename Map::mapped_type> Lookup(const Map& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? std::nullopt : std::optional(found->second);
}

/// What is kept of a token: enough to recognise it, too little to use it.
std::string Digest(std::string_view token) {
    return ToHex(HmacSha256("morvane local services token", token));
}

// The scheme must match exactly, capital and space included; otherwise there is no digest and
// authentication fails.
std::optional<std::string> BearerDigest(std::string_view authorization) {
    constexpr std::string_view k_Scheme = "Bearer ";
    if (!authorization.starts_with(k_Scheme))
        return std::nullopt;
    return Digest(authorization.substr(k_Scheme.size()));
}

} // namespace

Accounts::Accounts(std::shared_ptr<SharedState> state) : m_State(std::move(state)) {
    AddUser({"ada", "Ada Lindqvist"});
    AddUser({"ben", "Ben Okafor"});
    AddUser({"chen", "Chen Yuwei"});
    AddUser({"dalia", "Dalia Moreau"});
}

void Accounts::AddUser(DemoUser user) {
    const std::scoped_lock lock(m_Mutex);
    // Copied first, because user is moved from in the same call that needs the id.
    const std::string id = user.id;
    m_Users.insert_or_assign(id, std::move(user));
}

std::vector<DemoUser> Accounts::Users() const {
    const std::scoped_lock lock(m_Mutex);
    std::vector<DemoUser> users;
    for (const auto& [id, user] : m_Users)
        users.push_back(user);
    return users;
}

std::optional<DemoUser> Accounts::FindUser(std::string_view userId) const {
    const std::scoped_lock lock(m_Mutex);
    return Lookup(m_Users, userId);
}

std::string Accounts::IssueToken(const std::string& userId) {
    std::string token = RandomHex(k_TokenBytes);
    AcceptToken(token, userId);
    return token;
}

void Accounts::AcceptToken(const std::string& token, const std::string& userId) {
    const std::scoped_lock lock(m_Mutex);
    // Checked before the change, so an unknown user id leaves the table untouched. A token that is
    // already known passes to the new user.
    if (!m_Users.contains(userId))
        throw std::invalid_argument("There is no demo user '" + userId + "'");
    Change([&] { m_UserIdsByToken[Digest(token)] = userId; });
}

void Accounts::RevokeToken(const std::string& token) {
    const std::scoped_lock lock(m_Mutex);
    Change([&] { m_UserIdsByToken.erase(Digest(token)); });
}

std::optional<DemoUser> Accounts::Authenticate(std::string_view authorization) const {
    const auto digest = BearerDigest(authorization);
    const std::scoped_lock lock(m_Mutex);
    // Brings in tokens that another process issued or revoked since the last look. The user is
    // then sought in this process's own list, so a token for a user unknown here fails.
    Refresh();
    const auto userId = digest ? Lookup(m_UserIdsByToken, *digest) : std::nullopt;
    return userId ? Lookup(m_Users, *userId) : std::nullopt;
}

std::string Accounts::IssueSyncToken(SyncGrant grant) {
    std::string token = RandomHex(k_TokenBytes);
    const std::scoped_lock lock(m_Mutex);
    Change([&] { m_SyncGrants[Digest(token)] = std::move(grant); });
    return token;
}

// Login tokens stay valid, since they are kept in a table of their own.
void Accounts::ExpireSyncTokens() {
    const std::scoped_lock lock(m_Mutex);
    Change([&] { m_SyncGrants.clear(); });
}

std::optional<Accounts::SyncGrant> Accounts::AuthenticateSync(std::string_view authorization) const {
    const auto digest = BearerDigest(authorization);
    const std::scoped_lock lock(m_Mutex);
    Refresh();
    return digest ? Lookup(m_SyncGrants, *digest) : std::nullopt;
}

// The caller must hold m_Mutex. Both tables are replaced whole, so a token that is gone from the
// file stops working here.
void Accounts::Refresh() const {
    if (!m_State || !m_State->HasChanged(k_StateFile, m_Stamp))
        return;
    m_UserIdsByToken.clear();
    m_SyncGrants.clear();
    // Text that is not JSON becomes a discarded value, on which value() throws a type error; the
    // catch below then leaves both tables empty.
    const auto stored = nlohmann::json::parse(m_State->Read(k_StateFile).value_or("{}"), nullptr, false);
    try {
        const nlohmann::json tokens = stored.value("tokens", nlohmann::json::object());
        for (const auto& [digest, userId] : tokens.items())
            m_UserIdsByToken[digest] = userId.get<std::string>();
        const nlohmann::json grants = stored.value("syncGrants", nlohmann::json::object());
        for (const auto& [digest, grant] : grants.items())
            m_SyncGrants[digest] = {grant.at("user").get<std::string>(), grant.at("server").get<std::string>()};
    } catch (const nlohmann::json::exception&) {
        // Not written by these services: it holds no token that they handed out.
        m_UserIdsByToken.clear();
        m_SyncGrants.clear();
    }
}

// The caller must hold m_Mutex; the state's lock is taken inside it.
void Accounts::Change(const std::function<void()>& change) {
    if (!m_State) {
        change();
        return;
    }
    m_State->Change(
        k_StateFile,
        [&](const std::optional<std::string>&) {
            // Under the state's lock, so that no other process's change is lost.
            m_Stamp.clear();
            // Loads the tables as they are in the file before the change is applied, because the
            // whole file is then written anew from memory.
            Refresh();
            change();
            nlohmann::json stored{{"tokens", nlohmann::json::object()}, {"syncGrants", nlohmann::json::object()}};
            for (const auto& [digest, userId] : m_UserIdsByToken)
                stored["tokens"][digest] = userId;
            for (const auto& [digest, grant] : m_SyncGrants)
                stored["syncGrants"][digest] = {{"user", grant.userId}, {"server", grant.serverId}};
            return stored.dump();
        },
        // The file that was just written is the one that the tokens now match.
        &m_Stamp);
}

} // namespace Quarn

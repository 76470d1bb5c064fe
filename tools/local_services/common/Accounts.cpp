#include "local_services/common/Accounts.h"

#include "core/Crypto.h"

#include <stdexcept>

namespace Quarn {
namespace {

constexpr std::size_t k_TokenBytes = 24;

template <class Map>
std::optional<typename Map::mapped_type> Lookup(const Map& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? std::nullopt : std::optional(found->second);
}

template <class Map>
std::optional<typename Map::mapped_type> LookupBearer(const Map& byToken, std::string_view authorization) {
    constexpr std::string_view k_Scheme = "Bearer ";
    return authorization.starts_with(k_Scheme) ? Lookup(byToken, authorization.substr(k_Scheme.size())) : std::nullopt;
}

} // namespace

Accounts::Accounts() {
    AddUser({"ada", "Ada Lindqvist"});
    AddUser({"ben", "Ben Okafor"});
    AddUser({"chen", "Chen Yuwei"});
    AddUser({"dalia", "Dalia Moreau"});
}

void Accounts::AddUser(DemoUser user) {
    const std::scoped_lock lock(m_Mutex);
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
    if (!m_Users.contains(userId))
        throw std::invalid_argument("There is no demo user '" + userId + "'");
    m_UserIdsByToken[token] = userId;
}

void Accounts::RevokeToken(const std::string& token) {
    const std::scoped_lock lock(m_Mutex);
    m_UserIdsByToken.erase(token);
}

std::optional<DemoUser> Accounts::Authenticate(std::string_view authorization) const {
    const std::scoped_lock lock(m_Mutex);
    const auto userId = LookupBearer(m_UserIdsByToken, authorization);
    return userId ? Lookup(m_Users, *userId) : std::nullopt;
}

std::string Accounts::IssueSyncToken(SyncGrant grant) {
    std::string token = RandomHex(k_TokenBytes);
    const std::scoped_lock lock(m_Mutex);
    m_SyncGrants[token] = std::move(grant);
    return token;
}

void Accounts::ExpireSyncTokens() {
    const std::scoped_lock lock(m_Mutex);
    m_SyncGrants.clear();
}

std::optional<Accounts::SyncGrant> Accounts::AuthenticateSync(std::string_view authorization) const {
    const std::scoped_lock lock(m_Mutex);
    return LookupBearer(m_SyncGrants, authorization);
}

} // namespace Quarn

/*
 * Keeps one token for each pair of user and server in a map, under one mutex held for the whole of
 * each operation. Lookups return a copy, so no caller holds a reference into the map.
 */
#include "services/sync/AccessTokenCache.h"

namespace Quarn {

std::optional<std::string> AccessTokenCache::TryGetToken(const std::string& userId, const std::string& serverId) const {
    const std::lock_guard lock(m_Mutex);
    const auto found = m_Cache.find({userId, serverId});
    return found == m_Cache.end() ? std::nullopt : std::optional(found->second);
}

void AccessTokenCache::SetToken(const std::string& userId, const std::string& serverId, std::string token) {
    const std::lock_guard lock(m_Mutex);
    m_Cache[{userId, serverId}] = std::move(token);
}

void AccessTokenCache::RemoveToken(const std::string& userId, const std::string& serverId) {
    const std::lock_guard lock(m_Mutex);
    m_Cache.erase({userId, serverId});
}

} // namespace Quarn

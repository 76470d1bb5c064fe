#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace Quarn {

/// The short-lived tokens with which users call sync servers. Safe on any thread.
class AccessTokenCache {
public:
    std::optional<std::string> TryGetToken(const std::string& userId, const std::string& serverId) const;
    void SetToken(const std::string& userId, const std::string& serverId, std::string token);
    /// Forgets a token that the server has refused, so that the next call fetches a new one.
    void RemoveToken(const std::string& userId, const std::string& serverId);

private:
    mutable std::mutex m_Mutex;
    std::map<std::pair<std::string, std::string>, std::string> m_Cache;
};

} // namespace Quarn

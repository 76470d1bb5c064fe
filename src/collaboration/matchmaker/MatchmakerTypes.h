/*
 * Holds the value types that matchmaker results travel in, and the diff that turns two successive
 * lists into an event. ComputeDiff compares by key and fills a ChangeSet, and
 * PlayerListChangedEventArgs folds that set into connected and disconnected players. The event's
 * constructor throws on a set without changes, so HasChanged has to be checked first.
 */
#pragma once

#include "app/state/interfaces/IMatchmakerManager.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quarn {

/// Where the room's game server is, and the session that opens it.
struct NetcodeServerInfo {
    std::string SessionId;
    std::string IP;
    int Port = 0;

    bool operator==(const NetcodeServerInfo&) const = default;
};

struct VoiceCredentials {
    std::string AccessToken;
};
struct VoiceLoginCredentials : VoiceCredentials {
    std::string AccountId;
    /// An absolute URI.
    std::string ServerAddress;
};
struct VoiceChannelCredentials : VoiceCredentials {
    std::string ChannelId;
};

/// What changed between two collections whose items have unique keys.
template <class T>
struct ChangeSet {
    struct Modification {
        T PreviousElement;
        T UpdatedElement;
    };

    std::vector<T> Added;
    std::vector<Modification> Modified;
    std::vector<T> Removed;
    std::vector<T> UpdatedCollection;

    // With unique keys, a mere reordering leaves all three lists empty and does not count as a
    // change.
    bool HasChanged() const { return !Added.empty() || !Modified.empty() || !Removed.empty(); }
};

template <class T, class KeySelector>
ChangeSet<T> ComputeDiff(const std::vector<T>& previous, const std::vector<T>& current, KeySelector key) {
    ChangeSet<T> changes;
    // The key type comes from an unevaluated call, so an empty `previous` is fine. The map points
    // into `previous` instead of copying its items.
    std::map<std::decay_t<decltype(key(previous.front()))>, const T*> before;
    for (const T& item : previous)
        before.emplace(key(item), &item);
    for (const T& item : current) {
        // With previous {a1, b1} and current {a2, c1}, keyed by letter, a goes to Modified as the
        // pair a1, a2 and c1 goes to Added; the last loop then puts b1 in Removed.
        const auto found = before.find(key(item));
        if (found == before.end())
            changes.Added.push_back(item);
        else if (!(*found->second == item))
            changes.Modified.push_back({*found->second, item});
    }
    std::map<std::decay_t<decltype(key(previous.front()))>, bool> now;
    for (const T& item : current)
        now.emplace(key(item), true);
    for (const T& item : previous) {
        if (!now.contains(key(item)))
            changes.Removed.push_back(item);
    }
    changes.UpdatedCollection = current;
    return changes;
}

/// A participant whose details changed is listed as disconnected (old details) and connected (new details).
struct PlayerListChangedEventArgs {
    explicit PlayerListChangedEventArgs(const ChangeSet<PlayerInfo>& changeSet) {
        if (!changeSet.HasChanged())
            throw std::invalid_argument("Changeset is empty (changeSet)");
        ConnectedPlayers = changeSet.Added;
        DisconnectedPlayers = changeSet.Removed;
        for (const auto& modified : changeSet.Modified) {
            ConnectedPlayers.push_back(modified.UpdatedElement);
            DisconnectedPlayers.push_back(modified.PreviousElement);
        }
    }

    std::vector<PlayerInfo> ConnectedPlayers;
    std::vector<PlayerInfo> DisconnectedPlayers;
};

std::string_view ToString(MultiplayerConnectionStatus status);
/// What an error says, for a log line; empty for none.
std::string ErrorText(const std::exception_ptr& error);

} // namespace Quarn

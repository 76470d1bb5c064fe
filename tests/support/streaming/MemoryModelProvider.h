#pragma once

#include "services/provider/ISyncModelProvider.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

namespace Quarn {

/// A project held in memory, which a test can edit, slow down and break while it streams. Like a real server's cache,
/// it still answers for the old versions of an item.
class MemoryModelProvider final : public ISyncModelProvider {
public:
    static constexpr const char* k_Source = "source";

    using KeyFilter = std::function<bool(const StreamKey&)>;

    template <class Model>
    static StreamKey KeyOf(SyncId id, std::string source = k_Source) {
        return StreamKey::FromSyncId<Model>(std::move(source), std::move(id));
    }

    /// Adds the item, or replaces it under a new hash. The pipeline notices at its next refresh.
    template <class Model>
    void Put(Model item, SyncBoundingBox box = {}, std::string source = k_Source) {
        const StreamKey key = KeyOf<Model>(item.Id, std::move(source));
        PutAs(key, std::make_shared<Model>(std::move(item)), box);
    }
    /// Lists the key and answers for it with `item`, whatever that is. Asking for an absent one fails.
    void PutAs(const StreamKey& key, SyncModelPtr item, SyncBoundingBox box = {});
    void Remove(const StreamKey& key);
    /// The next manifest requests fail with this message; an empty one mends them.
    void FailManifests(std::string message);

    /// Requests for matching items that arrive from now on wait until `Release`, even when they are cancelled.
    void Hold(KeyFilter filter = [](const StreamKey&) { return true; });
    /// Later requests pass again, while those that wait go on waiting.
    void StopHolding();
    void Release();

    int ItemRequests() const;
    int ManifestRequests() const;
    int HeldRequests() const;
    /// The most requests for instances that were ever under way together.
    int PeakInstanceRequests() const;

    std::vector<SyncManifestPtr> GetSyncManifests(const CancellationToken& token) override;
    SyncModelPtr GetSyncModel(const StreamKey& key, const std::string& hash, const CancellationToken& token) override;

private:
    void WaitForRelease(std::unique_lock<std::mutex>& lock);

    mutable std::mutex m_Mutex;
    std::condition_variable m_Released;
    std::map<std::string, SyncManifest> m_Manifests;
    std::map<std::string, SyncModelPtr> m_ItemsByHash;
    std::string m_ManifestError;

    KeyFilter m_HeldItems;
    int m_Releases = 0;

    int m_ItemRequests = 0;
    int m_ManifestRequests = 0;
    int m_HeldRequests = 0;
    int m_InstanceRequests = 0;
    int m_PeakInstanceRequests = 0;
};

} // namespace Quarn

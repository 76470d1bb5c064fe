/*
 * Serves manifests and items to the pipeline from maps in memory. Putting an item stores it under
 * a fresh hash and lists that hash in its source's manifest; a request then finds the item by hash
 * alone, so edits never disturb older versions. One mutex guards the maps, the counters and the
 * hold state, and a held request waits on a condition variable until the next release.
 */
#include "support/streaming/MemoryModelProvider.h"

#include "syncmodel/items/SyncObjectInstance.h"

#include <fmt/core.h>

namespace Quarn {

void MemoryModelProvider::PutAs(const StreamKey& key, SyncModelPtr item, SyncBoundingBox box) {
    const std::lock_guard lock(m_Mutex);
    // The hash is the count of items stored so far in 32 hex digits: the first ends in 0, the
    // seventeenth in 10. Nothing leaves `m_ItemsByHash`, so no hash comes up twice.
    const std::string hash = fmt::format("{:032x}", m_ItemsByHash.size());
    m_ItemsByHash[hash] = std::move(item);
    SyncManifest& manifest = m_Manifests[key.source];
    manifest.SourceId = key.source;
    manifest.Append(key.key, {}, hash, box);
}

void MemoryModelProvider::Remove(const StreamKey& key) {
    const std::lock_guard lock(m_Mutex);
    // Only the listing goes; the item still answers to its hash. A source that never had an item
    // makes `at` throw.
    m_Manifests.at(key.source).Content.erase(key.key);
}

void MemoryModelProvider::FailManifests(std::string message) {
    const std::lock_guard lock(m_Mutex);
    m_ManifestError = std::move(message);
}

void MemoryModelProvider::Hold(KeyFilter filter) {
    const std::lock_guard lock(m_Mutex);
    m_HeldItems = std::move(filter);
}

void MemoryModelProvider::StopHolding() {
    const std::lock_guard lock(m_Mutex);
    m_HeldItems = nullptr;
}

void MemoryModelProvider::Release() {
    // Must come before the lock, because `StopHolding` takes the same non-recursive mutex.
    StopHolding();
    const std::lock_guard lock(m_Mutex);
    ++m_Releases;
    m_Released.notify_all();
}

int MemoryModelProvider::ItemRequests() const {
    const std::lock_guard lock(m_Mutex);
    return m_ItemRequests;
}

int MemoryModelProvider::ManifestRequests() const {
    const std::lock_guard lock(m_Mutex);
    return m_ManifestRequests;
}

int MemoryModelProvider::HeldRequests() const {
    const std::lock_guard lock(m_Mutex);
    return m_HeldRequests;
}

int MemoryModelProvider::PeakInstanceRequests() const {
    const std::lock_guard lock(m_Mutex);
    return m_PeakInstanceRequests;
}

std::vector<SyncManifestPtr> MemoryModelProvider::GetSyncManifests(const CancellationToken&) {
    const std::lock_guard lock(m_Mutex);
    ++m_ManifestRequests;
    if (!m_ManifestError.empty())
        throw std::runtime_error(m_ManifestError);

    std::vector<SyncManifestPtr> manifests;
    // Copies, so later edits leave a manifest that was handed out as it was.
    for (const auto& [source, manifest] : m_Manifests)
        manifests.push_back(std::make_shared<SyncManifest>(manifest));
    return manifests;
}

SyncModelPtr MemoryModelProvider::GetSyncModel(const StreamKey& key, const std::string& hash,
                                               const CancellationToken&) {
    std::unique_lock lock(m_Mutex);
    ++m_ItemRequests;
    const int instances = key.key.IsKeyFor<SyncObjectInstance>() ? 1 : 0;
    m_InstanceRequests += instances;
    m_PeakInstanceRequests = std::max(m_PeakInstanceRequests, m_InstanceRequests);
    // The filter runs under the mutex, so it must not call back into this provider.
    if (m_HeldItems && m_HeldItems(key))
        WaitForRelease(lock);
    m_InstanceRequests -= instances;

    const SyncModelPtr& item = m_ItemsByHash.at(hash);
    if (!item)
        throw std::runtime_error("Not found: " + key.key.ToString());
    return item;
}

void MemoryModelProvider::WaitForRelease(std::unique_lock<std::mutex>& lock) {
    ++m_HeldRequests;
    // Comparing counts frees a waiter even if `Hold` is called again before it wakes. Waiting
    // gives up the mutex, which lets other requests and `Release` in.
    m_Released.wait(lock, [this, releases = m_Releases] { return m_Releases != releases; });
    --m_HeldRequests;
}

} // namespace Quarn

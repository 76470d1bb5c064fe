/*
 * Carries manifest changes from the project folders to the open streams. The watcher thread, or a
 * direct call to AnnounceChanges, rescans the folders and queues notices on the matching
 * observers; each Stream call sleeps on m_Changed, takes its own queue and sends it on its
 * caller's thread. m_Mutex guards the observers and is taken after m_ScanMutex, never before it.
 */
#include "local_services/sync/SyncFeed.h"

#include "local_services/common/Loopback.h"
#include "local_services/projects/ProjectCatalog.h"

namespace Quarn {
namespace {

constexpr std::chrono::milliseconds k_ScanInterval{250};

} // namespace

// The watcher may run before this constructor returns, so m_Watcher has to be the last member; it
// is then also joined before the others are destroyed.
SyncFeed::SyncFeed(ProjectCatalog& projects)
    : m_Projects(projects), m_Watcher([this](std::stop_token stop) { Watch(std::move(stop)); }) {}

void SyncFeed::AnnounceChanges() {
    const std::scoped_lock scan(m_ScanMutex);
    for (const auto& project : m_Projects.All()) {
        const std::string& projectId = project->Listing().id;
        for (const std::string& sourceId : project->Folder().Rescan()) {
            ForEachObserver([&](Observer& observer) {
                if (observer.projectId == projectId)
                    observer.pending.push_back({projectId, sourceId});
            });
        }
    }
}

void SyncFeed::Broadcast(const SyncNotice& notice) {
    ForEachObserver([&](Observer& observer) { observer.pending.push_back(notice); });
}

void SyncFeed::EndStreams() {
    ForEachObserver([](Observer& observer) { observer.isEnded = true; });
}

int SyncFeed::StreamCount() const {
    const std::scoped_lock lock(m_Mutex);
    return static_cast<int>(m_Observers.size());
}

void SyncFeed::Stream(const std::string& projectId, const std::function<void(const SyncNotice&)>& send,
                      const std::function<bool()>& isAbandoned) {
    std::unique_lock lock(m_Mutex);
    // List iterators survive other streams coming and going, so this one stays valid while the
    // lock is released.
    const auto observer = m_Observers.insert(m_Observers.end(), {projectId});
    for (bool isEnded = false; !isEnded && !isAbandoned();) {
        // The wait is timed so that isAbandoned is asked even when nothing changes.
        m_Changed.wait_for(lock, k_AbandonedCallPoll, [&] { return observer->isEnded || !observer->pending.empty(); });
        isEnded = observer->isEnded;
        // Taken under the same lock as the flag, so notices queued before the end still go out.
        // Sending happens unlocked, so a slow client holds up nobody else.
        const std::vector<SyncNotice> notices = std::exchange(observer->pending, {});
        lock.unlock();
        for (const SyncNotice& notice : notices)
            send(notice);
        lock.lock();
    }
    m_Observers.erase(observer);
}

void SyncFeed::Watch(std::stop_token stop) {
    while (!stop.stop_requested()) {
        AnnounceChanges();
        std::unique_lock lock(m_Mutex);
        // The constant false keeps notifications from cutting the pause short; a stop request
        // still ends it at once.
        m_Changed.wait_for(lock, stop, k_ScanInterval, [] { return false; });
    }
}

void SyncFeed::ForEachObserver(const std::function<void(Observer&)>& change) {
    const std::scoped_lock lock(m_Mutex);
    for (Observer& observer : m_Observers)
        change(observer);
    m_Changed.notify_all();
}

} // namespace Quarn

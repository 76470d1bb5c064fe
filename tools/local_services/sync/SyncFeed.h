#pragma once

#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Quarn {

class ProjectCatalog;

/// One message of the sync server's notification stream.
struct SyncNotice {
    /// Numbered as on the wire.
    enum class Kind { KeepAlive, SessionBegin, SessionEnd, ManifestUpdate };

    std::string projectId{};
    std::string sourceId{};
    Kind kind = Kind::ManifestUpdate;
};

/// Watches the projects' manifest files and tells the open notification streams of changes. Safe on any thread.
class SyncFeed {
public:
    explicit SyncFeed(ProjectCatalog& projects);

    /// Looks for changed manifests now, rather than within the next fraction of a second.
    void AnnounceChanges();
    /// Sends a notice down every stream, whichever project the stream is for.
    void Broadcast(const SyncNotice& notice);
    /// Ends the open streams without an error.
    void EndStreams();
    int StreamCount() const;

    /// For the sync service: runs one stream until it is ended or abandoned.
    void Stream(const std::string& projectId, const std::function<void(const SyncNotice&)>& send,
                const std::function<bool()>& isAbandoned);

private:
    struct Observer {
        std::string projectId;
        std::vector<SyncNotice> pending{};
        bool isEnded = false;
    };

    void Watch(std::stop_token stop);
    void ForEachObserver(const std::function<void(Observer&)>& change);

    ProjectCatalog& m_Projects;
    /// Held from noticing a change until it is queued, so that `AnnounceChanges` cannot overtake the watcher.
    std::mutex m_ScanMutex;
    mutable std::mutex m_Mutex;
    std::condition_variable_any m_Changed;
    std::list<Observer> m_Observers;
    std::jthread m_Watcher;
};

} // namespace Quarn

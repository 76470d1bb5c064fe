#include "services/provider/ProjectDownloader.h"

#include "core/Errors.h"
#include "platform/Log.h"
#include "services/projectserver/ProjectServer.h"
#include "services/provider/MorvaneClient.h"

namespace Quarn {
namespace {

constexpr const char* k_Downloading = "Downloading";

/// The items of one run, which any number of workers take one after another.
class ItemQueue {
public:
    ItemQueue(std::shared_ptr<MorvaneClient> client, std::vector<SyncManifestPtr> manifests,
              std::shared_ptr<ProjectTask::Progress> progress)
        : m_Client(std::move(client)), m_Manifests(std::move(manifests)), m_Progress(std::move(progress)) {
        for (const SyncManifestPtr& manifest : m_Manifests) {
            for (const auto& [key, entry] : manifest->Content)
                m_Items.push_back({manifest->SourceId, key, entry.Hash});
        }
        m_Progress->total = Size();
    }

    int Size() const { return static_cast<int>(m_Items.size()); }

    void Work(const CancellationToken& token) {
        for (int index = m_Next++; index < Size() && !token.IsCancelled(); index = m_Next++) {
            const Item& item = m_Items[index];
            try {
                m_Client->DownloadSyncModel({item.sourceId, item.key}, item.hash, token);
            } catch (...) {
                if (m_FailureCount++ == 0)
                    m_FirstFailure = std::current_exception();
            }
            ++m_Progress->current;
        }
    }

    /// Once the workers are done.
    void ThrowIfAnyFailed() const {
        try {
            if (m_FirstFailure)
                std::rethrow_exception(m_FirstFailure);
        } catch (...) {
            std::throw_with_nested(std::runtime_error(
                fmt::format("{} of {} items could not be downloaded", m_FailureCount.load(), Size())));
        }
    }

private:
    struct Item {
        const std::string& sourceId;
        const PersistentKey& key;
        const HashText& hash;
    };

    const std::shared_ptr<MorvaneClient> m_Client;
    const std::vector<SyncManifestPtr> m_Manifests;
    const std::shared_ptr<ProjectTask::Progress> m_Progress;
    std::vector<Item> m_Items;
    std::atomic<int> m_Next = 0;
    std::atomic<int> m_FailureCount = 0;
    std::exception_ptr m_FirstFailure;
};

void DownloadAll(const std::shared_ptr<ItemQueue>& items, const CancellationToken& token) {
    std::vector<AnyTask> workers;
    for (int count = std::min(items->Size(), ProjectDownloader::k_MaxTaskSize); count > 0; --count)
        workers.push_back(RunTask([items, token] { items->Work(token); }));
    WhenAll(std::move(workers)).Get();
    token.ThrowIfCancelled();
    items->ThrowIfAnyFailed();
}

} // namespace

ProjectDownloader::ProjectDownloader(ProjectTaskEvents& events, IUpdateDelegate& updateSource, QuarnUser user,
                                     PlayerStorage storage, ProjectServer& projectServer)
    : ProjectTask(events.projectDownloadProgressChanged, k_Downloading),
      m_Events(events),
      m_UpdateDelegate(updateSource),
      m_User(std::move(user)),
      m_PlayerStorage(std::move(storage)),
      m_ProjectServer(projectServer) {}

void ProjectDownloader::Run() {
    m_StartTime = std::chrono::steady_clock::now();
    m_Client = std::make_shared<MorvaneClient>(m_UpdateDelegate, m_User, m_PlayerStorage, Project()->GetQuarnProject(),
                                               *m_ProjectServer, MorvaneClient::WhenOffline::Fail);
    MorvaneTask::Run();
}

Task<> ProjectDownloader::RunInternal(CancellationToken token) {
    return RunTask([client = m_Client, storage = m_PlayerStorage, project = Project()->GetQuarnProject(),
                    progress = CurrentProgress(), token] {
        storage.SaveProjectData(project);
        DownloadAll(std::make_shared<ItemQueue>(client, client->GetSyncManifests(token), progress), token);
    });
}

void ProjectDownloader::OnCompleted() {
    const auto elapsed = std::chrono::steady_clock::now() - m_StartTime;
    Log::Info("Download Done {} MS", std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    ReleaseClient();
    m_Events.projectDataDownloaded.Raise(Project());
}

void ProjectDownloader::OnFailed(const std::exception_ptr& error) {
    ReleaseClient();
    m_Events.projectDownloadFailed.Raise(Project(), error);
}

void ProjectDownloader::Dispose() {
    const RuntimeProjectPtr unreported = CurrentRun().IsValid() ? Project() : nullptr;
    MorvaneTask::Dispose();
    ReleaseClient();
    if (unreported)
        m_Events.projectDownloadCanceled.Raise(unreported);
}

void ProjectDownloader::ReleaseClient() {
    if (const auto client = std::exchange(m_Client, nullptr))
        client->Dispose();
}

} // namespace Quarn

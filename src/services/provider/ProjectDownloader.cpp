/*
 * Downloads a project through a queue of items shared by up to a hundred workers. RunInternal
 * calls for the connection and hands the rest to a background task, which gets the manifests, lets
 * DownloadAll work through the queue and stores the project's record last. Workers note their
 * failures and go on, so a single exception, thrown once they are done, speaks for the whole run.
 * The outcome reaches listeners through OnCompleted, OnFailed or Dispose.
 */
#include "services/provider/ProjectDownloader.h"

#include "core/Errors.h"
#include "platform/Log.h"
#include "services/projectserver/ProjectServer.h"
#include "services/provider/MorvaneClient.h"
#include "syncmodel/account/QuarnProject.h"

#include <filesystem>
#include <mutex>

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
        // The atomic increment hands each index to one worker without a lock. A worker also
        // advances the counter when it finds nothing left, so 250 items and 100 workers leave
        // m_Next at 350.
        for (int index = m_Next++; index < Size() && !token.IsCancelled() && !m_CannotStore; index = m_Next++) {
            const Item& item = m_Items[index];
            try {
                m_Client->DownloadSyncModel({item.sourceId, item.key}, item.hash, token);
            } catch (const std::filesystem::filesystem_error& error) {
                // The folder that cannot take this item will take no other.
                NoteFailure(error.code().message());
            } catch (...) {
                // A fetch that throws because of a cancellation is noted here too, which is why
                // DownloadAll looks at the token before it asks for failures.
                NoteFailure();
            }
            // Failed items count as done, so the count still reaches 250 of 250 when one of them
            // fails.
            ++m_Progress->current;
        }
    }

    /// Once the workers are done.
    void ThrowIfAnyFailed() const {
        // Rethrowing makes the first failure the current exception, which std::throw_with_nested
        // needs in order to attach it. Without a failure the block ends quietly.
        try {
            if (m_FirstFailure)
                std::rethrow_exception(m_FirstFailure);
        } catch (...) {
            if (m_CannotStore)
                std::throw_with_nested(
                    std::runtime_error(fmt::format("This device cannot store the project ({})", m_StorageProblem)));
            std::throw_with_nested(std::runtime_error(
                fmt::format("{} of {} items could not be downloaded", m_FailureCount.load(), Size())));
        }
    }

private:
    // Must be called from a catch block, because std::current_exception() is null elsewhere.
    void NoteFailure(std::string storageProblem = {}) {
        const std::lock_guard lock(m_FailureMutex);
        if (m_FailureCount++ == 0)
            m_FirstFailure = std::current_exception();
        if (!storageProblem.empty() && !m_CannotStore.exchange(true))
            m_StorageProblem = std::move(storageProblem);
    }

    struct Item {
        // References into the manifests, which m_Manifests keeps alive as long as the queue.
        const std::string& sourceId;
        const PersistentKey& key;
        const HashText& hash;
    };

    const std::shared_ptr<MorvaneClient> m_Client;
    const std::vector<SyncManifestPtr> m_Manifests;
    const std::shared_ptr<ProjectTask::Progress> m_Progress;
    std::vector<Item> m_Items;
    std::atomic<int> m_Next = 0;
    std::atomic<bool> m_CannotStore = false;
    std::mutex m_FailureMutex;
    std::string m_StorageProblem;
    std::atomic<int> m_FailureCount = 0;
    std::exception_ptr m_FirstFailure;
};

void DownloadAll(const std::shared_ptr<ItemQueue>& items, const CancellationToken& token) {
    std::vector<AnyTask> workers;
    // 250 items get 100 workers, 4 items get 4, and an empty project gets none.
    for (int count = std::min(items->Size(), ProjectDownloader::k_MaxTaskSize); count > 0; --count)
        workers.push_back(RunTask([items, token] { items->Work(token); }));
    WhenAll(std::move(workers)).Get();
    token.ThrowIfCancelled();
    items->ThrowIfAnyFailed();
}

} // namespace

ProjectDownloader::ProjectDownloader(ProjectTaskEvents& events, QuarnUser user, PlayerStorage storage,
                                     ProjectServer& projectServer)
    : ProjectTask(events.projectDownloadProgressChanged, k_Downloading),
      m_Events(events),
      m_User(std::move(user)),
      m_PlayerStorage(std::move(storage)),
      m_ProjectServer(projectServer) {}

void ProjectDownloader::Run() {
    m_StartTime = std::chrono::steady_clock::now();
    MorvaneTask::Run();
}

Task<> ProjectDownloader::RunInternal(CancellationToken token) {
    // Into the downloaded area, whatever the project is marked as until the run has completed.
    QuarnProject project = Project()->GetQuarnProject();
    // Set on a copy: the shared project stays as it is until OnCompleted marks it.
    project.IsLocalProject = true;
    return RunTask([connecting = MorvaneClient::Connect(m_User, m_PlayerStorage, project, *m_ProjectServer,
                                                        MorvaneClient::WhenOffline::Fail, token),
                    storage = m_PlayerStorage, project, progress = CurrentProgress(), token] {
        // With WhenNotStored::Fail an item that cannot be written throws, and so ends up in the
        // queue's failures.
        const auto client =
            std::make_shared<MorvaneClient>(nullptr, connecting.Take(), MorvaneClient::WhenNotStored::Fail);
        DownloadAll(std::make_shared<ItemQueue>(client, client->GetSyncManifests(token), progress), token);
        // Last, because the record is what makes the folder a downloaded copy.
        storage.SaveProjectData(project);
    });
}

void ProjectDownloader::OnCompleted() {
    const auto elapsed = std::chrono::steady_clock::now() - m_StartTime;
    Log::Info("Download Done {} MS", std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    const RuntimeProjectPtr downloaded = Project();
    // Marked before the event is raised, so that its handlers already see a local project.
    downloaded->SetLocal(true);
    m_Events.projectDataDownloaded.Raise(downloaded);
}

void ProjectDownloader::OnFailed(const std::exception_ptr& error) {
    m_Events.projectDownloadFailed.Raise(Project(), error);
}

void ProjectDownloader::Dispose() {
    // Read before the base class disposes of the run. Without a run under way there is nothing to
    // cancel, and no event is raised.
    const RuntimeProjectPtr unreported = CurrentRun().IsValid() ? Project() : nullptr;
    MorvaneTask::Dispose();
    if (unreported)
        m_Events.projectDownloadCanceled.Raise(unreported);
}

} // namespace Quarn

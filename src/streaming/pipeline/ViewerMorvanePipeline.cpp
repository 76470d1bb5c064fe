/*
 * Takes a project from selection to a running stream and back. `SetUser` must come first, because
 * it makes the client whose user and storage `OpenProject` connects with. `FinishOpen` waits for
 * that connection and passes it to `StartStreaming`, which subscribes to the new client and starts
 * the pipeline. Later manifest updates only set a dirty flag, which `RefreshIfDue` turns into a
 * pass when one is allowed. `CloseProject` undoes an open at whatever stage it has reached, and
 * also serves as the failure path.
 */
#include "streaming/pipeline/ViewerMorvanePipeline.h"

#include "platform/Log.h"
#include "services/projectserver/ProjectServer.h"
#include "services/provider/AuthClient.h"
#include "services/provider/MorvaneClient.h"
#include "services/provider/MorvanePipelineFactory.h"

namespace Quarn {

ViewerMorvanePipeline::ViewerMorvanePipeline(MorvanePipeline* pipeline, ProjectServer& projectServer,
                                             MorvanePipelineFactory& factory, ShowPopUp showPopUp)
    : m_MorvanePipeline(pipeline),
      m_ProjectServer(projectServer),
      m_Factory(factory),
      m_ShowPopUp(std::move(showPopUp)) {}

void ViewerMorvanePipeline::SetUser(const std::optional<QuarnUser>& user) {
    if (!user || user->UserId.empty())
        Log::Error("Invalid User");
    if (!user)
        return;
    m_AuthClient = std::make_shared<AuthClient>(*user, m_ProjectServer->OpenStorage(), *m_ProjectServer);
    m_Factory->SetUser(*user, *this, m_AuthClient, m_AuthClient->storage);
}

void ViewerMorvanePipeline::ClearUser() {
    if (m_Factory)
        m_Factory->ClearUser();
}

// A refusal is only logged: `openFailed` is not raised, and a project that is already open stays
// as it is.
void ViewerMorvanePipeline::OpenProject(const RuntimeProjectPtr& project) {
    if (!m_AuthClient) {
        Log::Error("Unable to open project without a Authentication Client.");
        return;
    }
    if (m_SelectedProject) {
        Log::Error("Only one project can be opened at a time.");
        return;
    }
    // Connecting would be for nothing: there is no scene to stream the model into.
    if (!m_MorvanePipeline) {
        Log::Error("Unable to open project without a pipeline.");
        return;
    }
    // Set before the connection exists, so that a second open is refused while this one is still
    // connecting.
    m_SelectedProject = project;

    // This marks a downloaded project as local, so that it opens from its copy instead of being fetched again.
    m_Factory->HasLocalData(*project);
    // Each open gets its own source, since `CloseProject` cancels the current one.
    m_Connecting = CancellationSource();
    RestartRoutine(m_Opening, FinishOpen(project, MorvaneClient::Connect(m_AuthClient->user, m_AuthClient->storage,
                                                                         project->GetQuarnProject(), *m_ProjectServer,
                                                                         MorvaneClient::WhenOffline::UseDownloadedCopy,
                                                                         m_Connecting.Token())));
}

// Takes its arguments by value, because the routine outlives the call that starts it.
Routine ViewerMorvanePipeline::FinishOpen(RuntimeProjectPtr project, Task<MorvaneClient::Connection> connecting) {
    // Awaited through the base type, which leaves the outcome in the task for `Error` and `Take`
    // below.
    const AnyTask& connected = connecting;
    co_await connected;
    std::exception_ptr failure = connecting.Error();
    if (!failure) {
        try {
            StartStreaming(project, connecting.Take());
            // Still inside the try block: an exception that leaves this call closes the project
            // again, just as a failed start does.
            projectStarted.Raise();
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    Log::Error("The project {} could not be opened: {}", project->name(), ErrorMessage(InnermostError(failure)));
    // Closing comes first, so listeners of `openFailed` already find no project selected.
    CloseProject();
    openFailed.Raise(failure);
}

void ViewerMorvanePipeline::StartStreaming(const RuntimeProjectPtr& project, MorvaneClient::Connection connection) {
    m_Client = std::make_shared<MorvaneClient>(this, std::move(connection));
    m_ManifestUpdates = m_Client->manifestUpdated.Subscribe([this] {
        m_IsManifestDirty = true;
        RefreshIfDue();
    });
    m_Following =
        m_Client->followingChanged.Subscribe([this](bool isFollowing) { followingChanged.Raise(isFollowing); });
    // Cleared before the first pass starts, so an update reported from here on is kept for another
    // pass.
    m_IsManifestDirty = false;

    m_MorvanePipeline->InitializeAndRefreshPipeline(m_Client);
    try {
        m_AuthClient->storage.SaveProjectData(project->GetQuarnProject());
    } catch (const std::filesystem::filesystem_error& error) {
        // The project still opens; the client tells the user when its items cannot be kept either.
        Log::Warning("The record of the project cannot be stored: {}", error.code().message());
    }
}

// The connection and the routine go first, so that no late result can start streaming. The
// pipeline stops before its client is disposed, since the processors were given that client.
void ViewerMorvanePipeline::CloseProject() {
    m_Connecting.Cancel();
    m_Opening.Stop();
    if (m_MorvanePipeline)
        m_MorvanePipeline->ShutdownPipeline();
    m_ManifestUpdates.Reset();
    m_Following.Reset();
    if (const auto client = std::exchange(m_Client, nullptr))
        client->Dispose();
    m_SelectedProject.reset();
}

// Updates set the dirty flag even while sync is off, so switching it on can start the pass they
// asked for.
void ViewerMorvanePipeline::SetSync(bool enabled) {
    m_SyncEnabled = enabled;
    RefreshIfDue();
}

void ViewerMorvanePipeline::OnEnable() {
    if (!m_MorvanePipeline)
        return;
    m_Failures = m_MorvanePipeline->onException.Subscribe([this](const std::exception_ptr& error) {
        m_ShowPopUp("Processing Error",
                    "An error occured while processing the Morvane model: " + ErrorMessage(InnermostError(error)));
    });
}

// The failure subscription goes last, so an error raised while the project closes still reaches
// the pop-up.
void ViewerMorvanePipeline::OnDisable() {
    ClearUser();
    CloseProject();
    m_Failures.Reset();
}

void ViewerMorvanePipeline::OnUpdate() {
    update.Raise(Time().unscaledDelta);
    // Retries a refresh that had to wait for a running pass.
    RefreshIfDue();
    if (const auto problem = m_Client ? m_Client->TakeStorageProblem() : std::nullopt)
        m_ShowPopUp("Storage Error", *problem);
}

/// A fetch that is under way may have been answered before the change, so the project stays dirty until it is over.
void ViewerMorvanePipeline::RefreshIfDue() {
    if (!m_SyncEnabled || !m_IsManifestDirty || !m_MorvanePipeline || m_MorvanePipeline->IsRefreshing())
        return;
    // Cleared before the pass starts, so that an update during it counts as new. Three updates
    // during one pass lead to a single further pass.
    m_IsManifestDirty = false;
    m_MorvanePipeline->RefreshPipeline();
}

} // namespace Quarn

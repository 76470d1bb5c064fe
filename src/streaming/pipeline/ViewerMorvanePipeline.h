#pragma once

#include "services/projectserver/RuntimeProject.h"
#include "services/provider/MorvaneClient.h"
#include "streaming/pipeline/MorvanePipeline.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quarn {

class AuthClient;
class MorvanePipelineFactory;
class ProjectServer;
struct QuarnUser;

/// Holds all that streaming needs for one signed-in user and one open project, and keeps the project in step with its
/// server. Its frames drive the model provider and the user's project tasks.
class ViewerMorvanePipeline final : public Component, public IUpdateDelegate {
public:
    /// Shows a modal pop-up with one button.
    using ShowPopUp = std::function<void(const std::string& title, const std::string& text)>;

    ViewerMorvanePipeline(MorvanePipeline* pipeline, ProjectServer& projectServer, MorvanePipelineFactory& factory,
                          ShowPopUp showPopUp);

    bool HasPipelineAsset() const { return m_MorvanePipeline && m_MorvanePipeline->pipelineAsset; }

    /// Nodes and their settings outlive projects; a node has a processor only while one is open.
    template <class Node>
    Node* TryGetNode() const {
        return m_MorvanePipeline ? m_MorvanePipeline->TryGetNode<Node>() : nullptr;
    }

    /// Also hands the user to the project tasks. No user is logged as an error and changes nothing.
    void SetUser(const std::optional<QuarnUser>& user);
    /// Stops the user's project tasks.
    void ClearUser();

    /// Connects on a worker and starts streaming in the frame after it has; until then the frames go on, and
    /// `CloseProject` gives up the open. When it cannot connect, or streaming cannot start, `openFailed` tells why and
    /// the project is no longer selected.
    void OpenProject(const RuntimeProjectPtr& project);
    void CloseProject();
    /// Whether an open is waiting for its connection.
    bool IsConnecting() const { return m_Opening.IsRunning(); }

    /// Raised once streaming has started, when the nodes have their processors.
    Event<> projectStarted;
    /// With a ConnectionException when the server could not be reached.
    Event<std::exception_ptr> openFailed;
    /// False when the open project's server stops telling it of publications, true when it is back.
    Event<bool> followingChanged;

    /// Whether the scene follows the server. Switching it on catches up with what was published meanwhile.
    void SetSync(bool enabled);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void RefreshIfDue();
    Routine FinishOpen(RuntimeProjectPtr project, Task<MorvaneClient::Connection> connecting);
    void StartStreaming(const RuntimeProjectPtr& project, MorvaneClient::Connection connection);

    Handle<MorvanePipeline> m_MorvanePipeline;
    Handle<ProjectServer> m_ProjectServer;
    Handle<MorvanePipelineFactory> m_Factory;
    ShowPopUp m_ShowPopUp;

    bool m_SyncEnabled = false;
    bool m_IsManifestDirty = false;
    RuntimeProjectPtr m_SelectedProject;
    CancellationSource m_Connecting;
    RoutineHandle m_Opening;
    std::shared_ptr<MorvaneClient> m_Client;
    std::shared_ptr<AuthClient> m_AuthClient;
    Subscription m_ManifestUpdates;
    Subscription m_Following;
    Subscription m_Failures;
};

} // namespace Quarn

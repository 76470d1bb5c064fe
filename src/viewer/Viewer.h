/*
 * Holds the engine, the stage and the services around them for the program's life, and lends them
 * out by reference. Callers reach the scene through the engine, while the store and the shell sit
 * behind handles. What the getters return must not be used after the viewer is gone.
 */
#pragma once

#include "core/TimeSource.h"
#include "engine/Engine.h"
#include "viewer/Stage.h"

#include <memory>

namespace Quarn {

class AnnotationsManagerFactory;
class MatchmakerManager;
class NetcodeManager;
class VoiceManager;
class MorvanePipelineFactory;
class ProjectServer;
class ShellLayout;
class UIStateManager;

struct ViewerOptions {
    WindowOptions window{.title = "Morvane Viewer"};
    std::shared_ptr<ITimeSource> time = SystemTime();
};

/// The whole program: builds every layer and hands each the implementations that it asks for.
class Viewer {
public:
    /// Throws `DisplayError`.
    Viewer(const Platform& platform, const ViewerOptions& options);
    // Defined out of line: the `unique_ptr` members point to types that are only declared here,
    // and deleting them needs the full definitions.
    ~Viewer();

    Engine& GetEngine() { return m_Engine; }
    Scene& GetScene() { return m_Engine.GetScene(); }
    const Stage& GetStage() const { return m_Stage; }
    UIStateManager& GetStore() const { return *m_Store; }
    ShellLayout& GetShell() const { return *m_Shell; }

private:
    void BuildStreaming(const Platform& platform, const ViewerOptions& options);
    void BuildCollaboration(const Platform& platform, UIStateManager& store);

    // The order of the members matters: destruction runs from the bottom up, so the hooks go first
    // and the engine last.
    Engine m_Engine;
    Stage m_Stage;
    std::unique_ptr<ProjectServer> m_ProjectServer;
    std::unique_ptr<MorvanePipelineFactory> m_PipelineFactory;
    std::unique_ptr<AnnotationsManagerFactory> m_Annotations;
    std::unique_ptr<MatchmakerManager> m_Matchmaker;
    std::unique_ptr<NetcodeManager> m_Netcode;
    std::unique_ptr<VoiceManager> m_Voice;
    Handle<UIStateManager> m_Store;
    Handle<ShellLayout> m_Shell;
    Subscriptions m_Hooks;
};

} // namespace Quarn

#pragma once

#include "support/base/LogCapture.h"
#include "support/platform/TestPlatform.h"
#include "support/services/TestServices.h"
#include "support/viewer/ViewerDriver.h"
#include "viewer/Viewer.h"

#include <chrono>
#include <optional>

namespace Quarn {

struct ViewerSessionOptions {
    IVec2 size{1280, 720};
    /// Pixels to a unit of the interface, as `--scale` gives it; the window has `size` times as many pixels.
    std::optional<float> scale;
    /// The demo user whose login the viewer finds at its start; with none it starts at the login screen.
    std::optional<std::string> user = "ada";
    std::shared_ptr<ITimeSource> time = SystemTime();
    /// What MORVANE_CLOUD holds; by default the local services' address.
    std::optional<std::string> cloudVariable;
    /// Whether the choice of the local services' address is stored, as the login screen's "Other" stores it. Without
    /// it, MORVANE_CLOUD alone names the cloud.
    bool storedCloudChoice = true;
};

/// The sound devices that SDL runs in this process, as the system's "in use" marks count them.
int RunningSoundDevices();

/// The viewer as the program builds it, off screen, against the local services in this process, and a user who works
/// it through events in its window.
///
///     ViewerSession session;
///     session.services.AddProject({.id = "P", .name = "Tower"}).PutBox("S", "wall").Publish();
///     session.Start();
///     session.OpenProject("Tower");
///     session.User().Click("Side Bar/Filters");
///
/// Frames are the engine's own, each `InputDriver::k_FrameSeconds` long. As in the program, a frame is drawn only when
/// its picture can have changed, and none while `GetEngine().SetDrawing(false)` says so; `User().Capture()` always
/// draws.
class ViewerSession {
public:
    /// `addServices` runs before the servers start.
    explicit ViewerSession(const LocalServicesOptions& options = {},
                           const std::function<void(LocalServices&)>& addServices = {});
    ~ViewerSession();
    ViewerSession(const ViewerSession&) = delete;
    ViewerSession& operator=(const ViewerSession&) = delete;

    /// Builds the viewer and runs frames until its first screen is up: with a user signed in, the project list.
    void Start(const ViewerSessionOptions& options = {});
    /// Destroys the viewer, as quitting the program does; `Start` may build another over the same folders.
    void Stop();

    Viewer& GetViewer() { return *m_Viewer; }
    Engine& GetEngine() { return m_Viewer->GetEngine(); }
    Scene& GetScene() { return m_Viewer->GetScene(); }
    UIStateManager& Store() { return m_Viewer->GetStore(); }
    ViewerDriver& User() { return *m_User; }

    void Step(int frames = 1) { m_User->Step(frames); }
    /// Runs frames until the condition holds, or fails after the time-out.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition,
                                 std::chrono::seconds timeout = std::chrono::seconds(60));

    /// Signs the user in at the page that the viewer last opened in the browser, as after a click on "Login".
    void SignInThroughBrowser(const std::string& user);
    /// Clicks the project's name in the project list and waits until it is open with at least that many scene
    /// objects built. Fails the test when it does not get there.
    void OpenProject(const std::string& name, int sceneObjects = 1);
    /// Publishes a cloud project "Tower" of one box, starts, and opens it.
    void StartInABoxProject();
    /// The scene objects that streaming has built and not yet removed, as the statistics count them.
    int SceneObjectCount() const;

    /// First, so that it hears the services start.
    LogCapture log;
    TestServices services;
    TestPlatform platform;

private:
    bool m_Connected = false;
    std::optional<Viewer> m_Viewer;
    std::optional<ViewerDriver> m_User;
};

} // namespace Quarn

#include "support/viewer/ViewerSession.h"

#include "app/state/UIStateManager.h"
#include "support/base/Eventually.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Quarn {

ViewerSession::ViewerSession(const LocalServicesOptions& options,
                             const std::function<void(LocalServices&)>& addServices)
    : services(options, addServices) {}

ViewerSession::~ViewerSession() {
    Stop();
}

void ViewerSession::Start(const ViewerSessionOptions& options) {
    if (!m_Connected) {
        services.Connect(platform);
        m_Connected = true;
    }
    // As in a viewer started by the run script, the matchmaker's address comes from the environment. Each test
    // case runs in a process of its own, so this touches no other test.
    ::setenv("MORVANE_CLOUD", services.CloudAddress().c_str(), 1);
    // No sound card is needed: the voice path runs all the same.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (options.user)
        services.StoreLogin(platform, *options.user);

    m_Viewer.emplace(
        platform,
        ViewerOptions{
            .window = {.title = "Morvane Viewer", .size = options.size, .scale = options.scale, .offscreen = true},
            .time = options.time});
    m_User.emplace(GetEngine());
    const bool ready = StepUntil([&] {
        const auto& session = Store().sessionStateData().sessionState;
        return options.user ? session.projectListState == ProjectListState::Ready
                            : session.loggedState == LoginState::LoggedOut;
    });
    ASSERT_TRUE(ready) << "The viewer's first screen did not come up";
    // The screens settle into their first layout.
    Step(5);
}

void ViewerSession::Stop() {
    m_User.reset();
    m_Viewer.reset();
}

bool ViewerSession::StepUntil(const std::function<bool()>& condition, std::chrono::seconds timeout) {
    return Eventually(
        condition, [this] { Step(); }, timeout);
}

void ViewerSession::OpenProject(const std::string& name, int sceneObjects) {
    m_User->ClickText(name);
    const bool open =
        StepUntil([&] { return Store().projectStateData().HasOpenProject() && SceneObjectCount() >= sceneObjects; });
    ASSERT_TRUE(open) << name << " did not open with " << sceneObjects << " scene objects; it has "
                      << SceneObjectCount();
}

int ViewerSession::SceneObjectCount() const {
    return m_Viewer->GetStore().debugStateData().statsInfoData.sceneObjectsCountData.PresentCount();
}

} // namespace Quarn

/*
 * Runs a whole viewer off screen against local services and works it as a user would. Start
 * prepares the environment and the stored login, builds the viewer, then the driver on the
 * viewer's engine, and steps frames until the store shows the first screen. The other actions
 * follow the same pattern: an input goes in, and StepUntil runs frames until the store reflects
 * it. They need a started session, because both the viewer and the driver exist only between Start
 * and Stop.
 */
#include "support/viewer/ViewerSession.h"

#include "app/state/UIStateManager.h"
#include "core/Uri.h"
#include "support/base/Eventually.h"
#include "syncmodel/remote/LocaleUtils.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace Quarn {

int RunningSoundDevices() {
    // SDL numbers the devices it opens from 1 and reports any other number as stopped.
    int running = 0;
    // Devices that were never opened or are closed again count as stopped, so gaps in the
    // numbering do no harm.
    for (SDL_AudioDeviceID id = 1; id < 64; ++id)
        running += SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING;
    return running;
}

ViewerSession::ViewerSession(const LocalServicesOptions& options,
                             const std::function<void(LocalServices&)>& addServices)
    : services(options, addServices) {}

ViewerSession::~ViewerSession() {
    Stop();
}

void ViewerSession::Start(const ViewerSessionOptions& options) {
    // The services and the platform outlive the viewer, so a second Start after Stop must not
    // connect them again.
    if (!m_Connected) {
        services.Connect(platform);
        m_Connected = true;
    }
    // As in a viewer started by the run script, the matchmaker's address comes from the environment. Each test
    // case runs in a process of its own, so this touches no other test.
    ::setenv("MORVANE_CLOUD", options.cloudVariable.value_or(services.CloudAddress()).c_str(), 1);
    if (!options.storedCloudChoice)
        LocaleUtils(platform).DeleteCloudEnvironmentSetting();
    // No sound card is needed: the voice path runs all the same.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The login has to be stored before the viewer is built, since the viewer looks for it at its
    // start.
    if (options.user)
        services.StoreLogin(platform, *options.user);

    m_Viewer.emplace(
        platform,
        ViewerOptions{
            .window = {.title = "Morvane Viewer", .size = options.size, .scale = options.scale, .offscreen = true},
            .time = options.time});
    // StepUntil runs its frames through this driver, so it must exist before the wait below.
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
    // The driver refers to the viewer's engine and so goes first.
    m_User.reset();
    m_Viewer.reset();
}

bool ViewerSession::StepUntil(const std::function<bool()>& condition, std::chrono::seconds timeout) {
    return Eventually(
        condition, [this] { Step(); }, timeout);
}

// Plays the identity provider's part: it takes the state value out of the page's address and
// returns it in the deep link with a fresh token, so that the viewer can match the answer to its
// request.
void ViewerSession::SignInThroughBrowser(const std::string& user) {
    const std::vector<std::string>& opened = platform.fake->openedUrls;
    ASSERT_FALSE(opened.empty()) << "The viewer opened no page in the browser";
    const std::optional<Uri> page = Uri::Parse(opened.back());
    // An address that does not parse also ends as an empty state, so the one check below covers
    // both cases.
    const std::optional<std::string> state = page ? page->QueryValue("state") : std::nullopt;
    ASSERT_TRUE(state) << "The browser's page asks for no sign-in: " << opened.back();
    platform.events->deepLinkActivated.Raise(
        fmt::format("morvane://implicit/callback/login/?jwt={}&state={}", services.accounts.IssueToken(user), *state));
}

void ViewerSession::OpenProject(const std::string& name, int sceneObjects) {
    m_User->ClickText(name);
    // Waits for at least the given number, as objects appear over several frames and the project
    // counts as open before they are all built.
    const bool open =
        StepUntil([&] { return Store().projectStateData().HasOpenProject() && SceneObjectCount() >= sceneObjects; });
    ASSERT_TRUE(open) << name << " did not open with " << sceneObjects << " scene objects; it has "
                      << SceneObjectCount();
}

void ViewerSession::StartInABoxProject() {
    services.AddProject({.id = "tower", .name = "Tower", .host = HostKind::Cloud}).PutBox("structure", "box").Publish();
    Start();
    OpenProject("Tower");
}

int ViewerSession::SceneObjectCount() const {
    return m_Viewer->GetStore().debugStateData().statsInfoData.sceneObjectsCountData.PresentCount();
}

} // namespace Quarn

/*
 * Fills in a platform whose files all lie below a temporary folder, except the assets. The folders
 * come first, because the preferences and crash tags take their paths from them.
 */
#include "support/platform/TestPlatform.h"

#include "platform/Files.h"
#include "platform/http/HttpClient.h"

namespace Quarn {

TestPlatform::TestPlatform() {
    folders = {.assets = AssetsFolder(), .persistentData = root / "data", .programData = root / "program-data"};
    CreateOwnerOnlyFolder(folders.persistentData);
    settings = DeploymentSettings::Shipped();
    device = {.machineName = "test-machine",
              .regionCode = "us",
              .uniqueIdentifier = "test-device",
              .platformName = "Linux",
              .model = "Test",
              .applicationVersion = "1.0.0",
              .isHandheld = false};
    launchArguments = {"morvane-viewer"};

    ReloadPreferences();
    crashTags = std::make_shared<CrashTags>(folders.persistentData / "crash-tags.json");
    events = std::make_shared<ApplicationEvents>();
    http = std::make_shared<HttpClient>();
    // One object stands behind all six services, so what a test sets on `fake` shows through each
    // of them.
    memory = fake;
    network = fake;
    browser = fake;
    clipboard = fake;
    permissions = fake;
    onScreenKeyboard = fake;
}

void TestPlatform::ReloadPreferences() {
    // Makes a new object; whoever holds the former pointer keeps the former preferences.
    preferences = std::make_shared<Preferences>(folders.persistentData / "preferences.json");
}

} // namespace Quarn

/*
 * Settles whether this launch should run at all and, if so, assembles the Platform for it. A link
 * is first offered to the viewer that last opened the browser; then the data folder is claimed, or
 * the launch is handed to the folder's holder. A launch that goes on opens the stores in that
 * folder, reads the settings, describes the device and adds the services, in that order, since
 * later steps use what earlier ones filled in. Trouble with the folder, the stores, the settings
 * or the channel is collected in startupProblems and does not end the start.
 */
#include "platform/desktop/DesktopPlatform.h"

#include "core/Crypto.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/desktop/DesktopBrowser.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/InstanceChannel.h"
#include "platform/desktop/LowMemoryWatch.h"
#include "platform/desktop/SystemMemory.h"
#include "platform/http/HttpClient.h"

#include <pwd.h>

namespace Quarn {

namespace fs = std::filesystem;

namespace {

constexpr const char* k_FolderName = "morvane-viewer";
constexpr const char* k_DeviceIdKey = "Device_UniqueIdentifier";
constexpr std::size_t k_DeviceIdBytes = 16;

// HOME wins over the account database, and a user with no entry there gets the temporary folder.
fs::path HomeFolder() {
    if (const auto home = ReadEnvironment("HOME"))
        return *home;
    const passwd* account = ::getpwuid(::geteuid());
    return account ? fs::path(account->pw_dir) : fs::temp_directory_path();
}

// A relative or unset variable counts for nothing: XDG_DATA_HOME=/data gives /data/morvane-viewer,
// while XDG_DATA_HOME=data gives .local/share/morvane-viewer below the home folder.
fs::path XdgFolder(const char* variable, const char* belowHome) {
    const fs::path named = ReadEnvironment(variable).value_or("");
    return (named.is_absolute() ? named : HomeFolder() / belowHome) / k_FolderName;
}

// The option wins over the variable. A relative path is fixed to the current working directory
// here, since the data folder is later written to the link-receiver file and read by processes
// started elsewhere.
std::optional<fs::path> ChosenPath(const std::optional<fs::path>& option, const char* variable) {
    const std::optional<fs::path> chosen = option ? option : std::optional<fs::path>(ReadEnvironment(variable));
    return chosen ? std::optional(fs::absolute(*chosen)) : std::nullopt;
}

/// Names the data folder of the viewer that last opened the browser. The browser starts the link handler knowing of no
/// data folder, yet only that viewer can finish the sign-in.
fs::path LinkReceiverFile() {
    return XdgFolder("XDG_STATE_HOME", ".local/state") / "link-receiver";
}

// Runs before each address is opened, so the file names the latest viewer to do so. A filesystem
// error is only logged, and the browser still opens.
void BecomeLinkReceiver(const fs::path& dataFolder) {
    try {
        ReplaceFile(LinkReceiverFile(), dataFolder.string(), FileAccess::OwnerOnly);
    } catch (const fs::filesystem_error& error) {
        Log::Warning("Links from the browser may not reach this viewer: {}", error.what());
    }
}

// False covers a folder that was never recorded, a file that cannot be read and a viewer that has
// since ended; the launch then carries on by itself.
bool DeliverToLinkReceiver(const std::string& link) {
    try {
        const auto folder = ReadFile(LinkReceiverFile());
        return folder && InstanceChannel::Deliver(*folder, link);
    } catch (const fs::filesystem_error&) {
        return false;
    }
}

void OpenDataFolder(Platform& platform) {
    const fs::path& folder = platform.folders.persistentData;
    try {
        CreateOwnerOnlyFolder(folder);
    } catch (const fs::filesystem_error& error) {
        platform.startupProblems.push_back(
            fmt::format("The data folder {} cannot be used: {}.", folder.string(), error.code().message()));
    }
    // Both stores are made even when the folder could not be, so DescribeDevice can rely on the
    // preferences pointer.
    platform.crashTags = std::make_shared<CrashTags>(folder / "crash-tags.json");
    platform.preferences = std::make_shared<Preferences>(folder / "preferences.json");
    if (const auto& problem = platform.preferences->LoadProblem())
        platform.startupProblems.push_back(*problem);
}

void LoadSettings(Platform& platform, const std::optional<fs::path>& chosenFile) {
    platform.settings = DeploymentSettings::Shipped();
    const auto file = chosenFile.value_or(XdgFolder("XDG_CONFIG_HOME", ".config") / "deployment.json");
    std::error_code ignored;
    // Having no file at the default place is normal, and a failed check counts as having none. A
    // chosen file skips this test and is left to OverriddenBy.
    if (!chosenFile && !fs::exists(file, ignored))
        return;
    try {
        // When this throws, nothing is assigned and the shipped settings from above stay.
        platform.settings = platform.settings.OverriddenBy(file);
    } catch (const SettingsError& error) {
        platform.startupProblems.push_back(fmt::format("{} The default settings are used.", error.what()));
    }
}

DeviceFacts DescribeDevice(Preferences& preferences) {
    // An identifier already stored is kept, so it lasts as long as its entry in the preferences.
    // Storing a new one first is also what lets the code below dereference the result of Get.
    if (!preferences.Get(k_DeviceIdKey))
        preferences.Set(k_DeviceIdKey, RandomHex(k_DeviceIdBytes));
    return {.machineName = MachineName(),
            .regionCode = RegionCode(),
            .uniqueIdentifier = *preferences.Get(k_DeviceIdKey),
            .platformName = "Linux",
            .model = "PC",
            .applicationVersion = MORVANE_VERSION,
            .isHandheld = false};
}

void AddServices(Platform& platform) {
    platform.events = std::make_shared<ApplicationEvents>();
    platform.memory = std::make_shared<SystemMemory>();
    platform.network = std::make_shared<DesktopNetwork>();
    platform.http = std::make_shared<HttpClient>();
    // The callback holds its own copy of the folder, because it outlives this call and the
    // Platform is handed on to the caller. The folders must therefore be set before the services
    // are added.
    platform.browser =
        std::make_shared<DesktopBrowser>([folder = platform.folders.persistentData] { BecomeLinkReceiver(folder); });
    platform.clipboard = std::make_shared<DesktopClipboard>();
    platform.permissions = std::make_shared<DesktopPermissions>();
    platform.onScreenKeyboard = std::make_shared<DesktopKeyboard>();
    platform.eventSources.push_back(std::make_shared<LowMemoryWatch>(platform.memory));
}

} // namespace

std::optional<Platform> StartDesktopPlatform(const LaunchOptions& options) {
    const bool hasLink = !options.arguments.empty() && IsDeepLink(options.arguments.back());
    const std::string link = hasLink ? options.arguments.back() : "";
    const auto chosenFolder = ChosenPath(options.dataFolder, "MORVANE_DATA_DIR");
    // A chosen data folder already names the viewer that is meant, so the link then goes by way of
    // the claim below. If nobody takes the link, this launch starts and still has it in
    // launchArguments.
    if (hasLink && !chosenFolder && DeliverToLinkReceiver(link))
        return std::nullopt;

    Platform platform;
    platform.launchArguments = options.arguments;
    platform.folders = {.assets = AssetsFolder(),
                        .persistentData = chosenFolder.value_or(XdgFolder("XDG_DATA_HOME", ".local/share")),
                        .programData = HomeFolder() / "Quarn" / "Morvane"};

    // Claimed before OpenDataFolder, so that a second launch leaves without touching the stores of
    // the running viewer. Deliver tells the two meanings of a failed claim apart: if it gets
    // through, a viewer holds the folder, and even an empty link tells it of this launch; if not,
    // this viewer runs without a channel.
    if (auto channel = InstanceChannel::Claim(platform.folders.persistentData)) {
        platform.eventSources.push_back(std::move(channel));
    } else if (InstanceChannel::Deliver(platform.folders.persistentData, link)) {
        Log::Info("A viewer is already running in {}", platform.folders.persistentData.string());
        return std::nullopt;
    } else {
        platform.startupProblems.emplace_back("Links cannot reach this viewer, so signing in will not finish.");
    }

    OpenDataFolder(platform);
    LoadSettings(platform, ChosenPath(options.settingsFile, "MORVANE_SETTINGS"));
    platform.device = DescribeDevice(*platform.preferences);
    AddServices(platform);
    for (const std::string& problem : platform.startupProblems)
        Log::Error("{}", problem);
    return platform;
}

} // namespace Quarn

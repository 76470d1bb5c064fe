#pragma once

#include "platform/ApplicationEvents.h"
#include "platform/CrashTags.h"
#include "platform/DeploymentSettings.h"
#include "platform/DeviceServices.h"
#include "platform/Folders.h"
#include "platform/Preferences.h"

#include <memory>
#include <string>
#include <vector>

namespace Quarn {

class HttpClient;

/// What does not change about the device while the program runs.
struct DeviceFacts {
    std::string machineName;
    /// Two lower-case letters, or empty when the device names no region.
    std::string regionCode;
    /// Random, made on the first start and kept in the preferences.
    std::string uniqueIdentifier;
    std::string platformName;
    std::string model;
    std::string applicationVersion;
    bool isHandheld = false;
};

/// All that the program asks of the device it runs on. It is handed in, so that a test or a port replaces any part.
/// A copy shares the services, which lets background work own what it touches.
struct Platform {
    Folders folders;
    DeploymentSettings settings;
    DeviceFacts device;
    /// The command line, the program's own name first. It may hold a token: never log it.
    std::vector<std::string> launchArguments;
    /// Sentences for the user about settings or preferences that had to be ignored at start-up.
    std::vector<std::string> startupProblems;

    // Any thread.
    std::shared_ptr<Preferences> preferences;
    std::shared_ptr<CrashTags> crashTags;
    std::shared_ptr<IMemory> memory;
    std::shared_ptr<INetwork> network;

    // Main thread only.
    std::shared_ptr<ApplicationEvents> events;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<IBrowser> browser;
    std::shared_ptr<IClipboard> clipboard;
    std::shared_ptr<IPermissions> permissions;
    std::shared_ptr<IOnScreenKeyboard> onScreenKeyboard;
    std::vector<std::shared_ptr<IEventSource>> eventSources;

    /// Completes HTTP requests and raises pending events. The main loop calls it once a frame.
    void Update() const;
};

} // namespace Quarn

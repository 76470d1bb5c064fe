#include "services/projectserver/ProjectServer.h"

#include "platform/Log.h"
#include "services/projectserver/ProjectServerClient.h"
#include "syncmodel/keys/MD5Hash.h"
#include "syncmodel/remote/LocaleUtils.h"
#include "syncmodel/remote/RpcException.h"
#include "syncmodel/storage/PlayerStorage.h"

namespace Quarn {
namespace {

struct Deployment {
    std::string address;
    /// Keeps each deployment's projects and cached answers apart.
    std::string folderSuffix;
};

Deployment ChooseDeployment(const Platform& platform, const EnvironmentInfo& info) {
    const auto storedChoice = platform.preferences->Get(LocaleUtils::SettingsKeys::CloudEnvironment);
    if (storedChoice == ToString(CloudEnvironment::Other))
        return {info.customUrl, "-" + HashingUtils::HashText(info.customUrl).ToString()};

    const bool isProduction = info.cloudEnvironment == CloudEnvironment::Production;
    return {ProjectServerClient::ProjectServerAddress(platform.settings, info.provider, info.cloudEnvironment, false),
            isProduction ? "" : fmt::format("-{}-{}", ToString(info.provider), ToString(info.cloudEnvironment))};
}

} // namespace

ProjectServer::ProjectServer(Platform platform) : m_Platform(std::move(platform)) {
    Init();
}

ProjectServer::~ProjectServer() {
    Cleanup();
}

void ProjectServer::Init(const std::string& appId) {
    if (std::exchange(m_IsInitialized, true))
        return;
    try {
        CreateClient(appId);
    } catch (const std::exception& error) {
        m_Problem = fmt::format("The project server cannot be used: {}", error.what());
        Log::Error("{}", m_Problem);
    }
}

void ProjectServer::Cleanup() {
    m_IsInitialized = false;
    m_ProjectDataPath.clear();
    m_Problem = "The project server client has been shut down";
    if (const auto client = std::exchange(m_Client, nullptr))
        client->Dispose();
}

PlayerStorage ProjectServer::OpenStorage() const {
    return {m_ProjectDataPath, /*useServerFolder=*/true, /*useProjectNameAsFolderName=*/false};
}

std::shared_ptr<const ProjectServerClient> ProjectServer::Client() const {
    return Require(m_Client, m_Problem);
}

ProjectServer::ClientPtr ProjectServer::Require(ClientPtr client, const std::string& problem) {
    if (!client)
        throw RpcException(grpc::UNAVAILABLE, problem);
    return client;
}

void ProjectServer::CreateClient(const std::string& appId) {
    const EnvironmentInfo info = LocaleUtils(m_Platform).GetEnvironmentInfo();
    m_Provider = info.provider;
    const Deployment deployment = ChooseDeployment(m_Platform, info);
    m_ProjectDataPath = m_Platform.folders.persistentData / ("ProjectData" + deployment.folderSuffix);
    create_directories(m_ProjectDataPath);
    m_Client = std::make_shared<ProjectServerClient>(deployment.address, appId, m_ProjectDataPath,
                                                     m_Platform.device.machineName);
}

} // namespace Quarn

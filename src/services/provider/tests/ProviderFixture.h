#pragma once

#include "services/projectserver/tests/AccountFixture.h"
#include "services/provider/MorvaneClient.h"
#include "syncmodel/storage/PlayerStorage.h"
#include "syncmodel/tasks/IUpdateDelegate.h"

namespace Quarn {

/// A signed-in user with storage, and an update source that follows the scene's frames.
class ProviderFixture : public AccountFixture {
protected:
    std::shared_ptr<MorvaneClient> Open(const QuarnProject& project) {
        return std::make_shared<MorvaneClient>(frames, user, storage, project, server);
    }

    /// Reads the whole project, and tells how many items it has.
    static int ReadAll(ISyncModelProvider& provider) {
        int count = 0;
        for (const SyncManifestPtr& manifest : provider.GetSyncManifests({})) {
            for (const auto& [key, entry] : manifest->Content)
                count += provider.GetSyncModel({manifest->SourceId, key}, entry.Hash, {}) ? 1 : 0;
        }
        return count;
    }

    /// The files below a folder whose extension starts so.
    static std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder,
                                                         std::string_view extension = "") {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension().string().starts_with(extension))
                files.push_back(entry.path());
        }
        return files;
    }

    const QuarnUser user = services.User();
    const PlayerStorage storage = server.OpenStorage();
    const std::filesystem::path root = server.ProjectDataPath();
    IUpdateDelegate frames;

private:
    Subscription m_Frames = scene.On(FramePhase::Begin, [this] { frames.update.Raise(0.02f); });
};

} // namespace Quarn

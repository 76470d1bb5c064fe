/*
 * Stores project pictures as PNG files in a folder of their own and turns them into textures.
 * Loading and capturing both go through ThumbnailFolder, which checks the project's names and
 * makes the folder. Loading then takes the newest file, while capturing borrows the camera,
 * renders, thins out old files and writes the new one. File times are the record of age, so there
 * is no index to keep in step.
 */
#include "app/shell/utilities/ThumbnailController.h"

#include "app/state/records/UIProjectStateData.h"
#include "core/Crypto.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "services/projectserver/ProjectServer.h"
#include "syncmodel/storage/PlayerStorage.h"

#include <algorithm>

namespace Quarn {
namespace {

namespace fs = std::filesystem;

/// The folder's pictures, newest first.
std::vector<fs::path> Pictures(const fs::path& folder) {
    // Time comes first in the pair, so it decides the order and the path only breaks ties. A
    // folder that cannot be opened gives an empty list.
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".png")
            found.emplace_back(entry.last_write_time(error), entry.path());
    }
    std::ranges::sort(found, std::greater{});
    std::vector<fs::path> paths;
    for (auto& [time, path] : found)
        paths.push_back(std::move(path));
    return paths;
}

/// Names that come from a server may only name one folder below the storage's root, never climb out of it.
bool IsOneFolderName(std::string_view name) {
    // So "abc" passes, while "..", "a/b" and "a\b" do not. Both slashes are refused on every
    // platform, as is a zero character, which would cut the path short in system calls.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Compares the spelling alone, so the folder need not exist yet. With root /data, /data/s/p gives
// s/p and passes; /other gives ../other and fails.
bool LiesBelow(const fs::path& folder, const fs::path& root) {
    const fs::path relative = folder.lexically_normal().lexically_relative(root.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

std::shared_ptr<Texture> ToTexture(Image image) {
    return std::make_shared<Texture>(std::move(image), TextureOptions{.mipmaps = false});
}

} // namespace

ThumbnailController::ThumbnailController(ProjectServer& projectServer, Camera& camera, ViewFit viewFit)
    : m_ProjectServer(projectServer), m_Camera(camera), m_ViewFit(std::move(viewFit)) {}

std::optional<fs::path> ThumbnailController::ThumbnailFolder(const RuntimeProject& project) const {
    if (!m_ProjectServer)
        return std::nullopt;
    // The storage is found anew each time: another cloud moves the root.
    const QuarnProject& record = project.GetQuarnProject();
    if (!IsOneFolderName(record.ProjectId) || !IsOneFolderName(record.Host.ServerName) ||
        !IsOneFolderName(record.Host.ServerId))
        return std::nullopt;
    try {
        const PlayerStorage storage = m_ProjectServer->OpenStorage();
        const fs::path folder = storage.GetProjectFolder(record) / k_ThumbnailFolderName;
        // Checked before create_directories, so that no folder is made for a path that fails.
        if (!LiesBelow(folder, m_ProjectServer->ProjectDataPath()))
            return std::nullopt;
        fs::create_directories(folder);
        return folder;
    } catch (const std::exception& error) {
        Log::Debug("No picture folder for project '{}': {}", project.name(), error.what());
        return std::nullopt;
    }
}

std::shared_ptr<Texture> ThumbnailController::LoadThumbnailForProject(const RuntimeProject& project) {
    const std::optional<fs::path> folder = ThumbnailFolder(project);
    if (!folder)
        return nullptr;
    const std::vector<fs::path> pictures = Pictures(*folder);
    if (pictures.empty())
        return nullptr;
    // Just the newest file is tried; if it cannot be read or decoded, the result is null.
    const std::optional<std::string> bytes = ReadFile(pictures.front());
    std::optional<Image> image = bytes ? DecodeImage(*bytes) : std::nullopt;
    return image ? ToTexture(std::move(*image)) : nullptr;
}

fs::path ThumbnailController::NewSavePath(const fs::path& folder) const {
    const std::vector<fs::path> pictures = Pictures(folder);
    // Leaves room for the picture about to be written: with a limit of 10, files from index 9 on
    // go, so 12 shrink to 9 and the new one makes 10. The limit must be at least 1, or the start
    // index wraps round.
    for (std::size_t index = k_ThumbnailHistoryAmount - 1; index < pictures.size(); ++index) {
        std::error_code error;
        fs::remove(pictures[index], error);
    }
    return folder / (RandomUuid() + ".png");
}

std::shared_ptr<Texture> ThumbnailController::CaptureActiveProjectThumbnail(const UIProjectStateData& projectState) {
    // A capture that was due when the project closed has nothing to show.
    if (!projectState.HasOpenProject() || !m_Camera)
        return nullptr;
    const std::optional<fs::path> folder = ThumbnailFolder(*projectState.activeProject);
    if (!folder)
        return nullptr;

    SceneObject& owner = m_Camera->Owner();
    const Vec3 position = owner.Position();
    const Quat rotation = owner.Rotation();
    const CameraTransformInfo pose = m_ViewFit(projectState.rootBounds);
    owner.SetPosition(pose.position);
    owner.SetRotation(FromEuler(pose.rotation));
    std::optional<Image> image = m_Camera->RenderImage(k_ThumbnailDimension, k_ThumbnailDimension);
    // The camera goes back before the check for a failed render, so that neither outcome leaves
    // the view moved.
    owner.SetPosition(position);
    owner.SetRotation(rotation);
    if (!image)
        return nullptr;

    const fs::path path = NewSavePath(*folder);
    try {
        // A failed write costs the stored picture, not the returned one. Encoding has to come
        // before the image is moved into the texture.
        ReplaceFile(path, EncodePng(*image));
    } catch (const std::exception& error) {
        Log::Warning("Could not keep a picture of project '{}': {}", projectState.activeProject->name(), error.what());
    }
    return ToTexture(std::move(*image));
}

} // namespace Quarn

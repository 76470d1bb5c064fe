#pragma once

#include "app/state/interfaces/ShellInterfaces.h"
#include "app/state/records/CameraTransformInfo.h"
#include "core/Geometry.h"
#include "engine/scene/Component.h"

#include <filesystem>
#include <functional>

namespace Quarn {

class Camera;
class ProjectServer;

/// Keeps up to ten pictures of each project beside its files, and takes a new one of the open project on request.
class ThumbnailController final : public Component, public IThumbnailController {
public:
    static constexpr int k_ThumbnailDimension = 144;
    static constexpr const char* k_ThumbnailFolderName = "thumbnails";
    static constexpr int k_ThumbnailHistoryAmount = 10;

    /// The pose from which the camera sees the whole model, given its bounds.
    using ViewFit = std::function<CameraTransformInfo(const Bounds&)>;

    ThumbnailController(ProjectServer& projectServer, Camera& camera, ViewFit viewFit);

    std::shared_ptr<Texture> LoadThumbnailForProject(const RuntimeProject& project) override;
    std::shared_ptr<Texture> CaptureActiveProjectThumbnail(const UIProjectStateData& projectState) override;

    /// The project's picture folder, made if need be; none when the project names no valid folder.
    std::optional<std::filesystem::path> ThumbnailFolder(const RuntimeProject& project) const;

private:
    std::filesystem::path NewSavePath(const std::filesystem::path& folder) const;

    Handle<ProjectServer> m_ProjectServer;
    Handle<Camera> m_Camera;
    ViewFit m_ViewFit;
};

} // namespace Quarn

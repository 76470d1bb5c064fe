#pragma once

#include "app/state/records/StatusMessageData.h"

#include <memory>

namespace Quarn {

class RuntimeProject;
class Texture;
struct UIProjectStateData;

/// Shows status messages and warnings.
class IViewerMessageManager {
public:
    virtual ~IViewerMessageManager() = default;
    virtual void SetStatusMessage(const std::string& text, StatusMessageType type) = 0;
    virtual void ClearAllMessage() = 0;
    /// While it is on, Info messages are dropped.
    virtual void SetInstructionMode(bool isOn) = 0;
};

/// Keeps pictures of projects. Both calls give none when there is no picture to be had.
class IThumbnailController {
public:
    virtual ~IThumbnailController() = default;
    virtual std::shared_ptr<Texture> LoadThumbnailForProject(const RuntimeProject& project) = 0;
    /// Draws the open project and saves the picture. The store asks only while a project is open.
    virtual std::shared_ptr<Texture> CaptureActiveProjectThumbnail(const UIProjectStateData& projectState) = 0;
};

} // namespace Quarn

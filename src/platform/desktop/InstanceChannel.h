#pragma once

#include "platform/ApplicationEvents.h"
#include "platform/FileDescriptor.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Quarn {

/// Keeps to one viewer for each data folder, and carries links from later launches to it.
///
/// The socket has an abstract name, so it vanishes with its process however that ends. Links hold tokens, so each side
/// checks that the other belongs to the same user.
class InstanceChannel final : public IEventSource {
public:
    /// Becomes the viewer of a data folder; none when the folder has one already.
    static std::shared_ptr<InstanceChannel> Claim(const std::filesystem::path& dataFolder);

    /// Gives a link, which may be empty, to the viewer of a data folder. False when this user runs none there.
    static bool Deliver(const std::filesystem::path& dataFolder, std::string_view link);

    explicit InstanceChannel(FileDescriptor listener) : m_Listener(std::move(listener)) {}

    void Poll(ApplicationEvents& events) override;

private:
    FileDescriptor m_Listener;
    /// Launches that have connected and not spoken yet.
    std::vector<FileDescriptor> m_Callers;
};

/// Whether a text begins with the scheme "morvane".
bool IsDeepLink(std::string_view text);

} // namespace Quarn

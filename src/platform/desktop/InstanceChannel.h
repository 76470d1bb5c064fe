#pragma once

#include "platform/ApplicationEvents.h"
#include "platform/FileDescriptor.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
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
    /// A connection to the viewer of a data folder, owned by the same user; none when there is no such viewer.
    static FileDescriptor Connect(const std::filesystem::path& dataFolder);

    explicit InstanceChannel(FileDescriptor listener) : m_Listener(std::move(listener)) {}

    void Poll(ApplicationEvents& events) override;

private:
    struct Caller {
        FileDescriptor socket;
        std::chrono::steady_clock::time_point connected;
    };

    std::optional<std::string> Receive(const FileDescriptor& caller);

    FileDescriptor m_Listener;
    /// Launches that have connected and not spoken yet, oldest first.
    std::vector<Caller> m_Callers;
    /// Reused for every message, since most polls find none.
    std::string m_Buffer;
};

/// Whether a text begins with the scheme "morvane".
bool IsDeepLink(std::string_view text);

} // namespace Quarn

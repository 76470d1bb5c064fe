#pragma once

#include "core/DateTime.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quarn {

class Accounts;
class WebServer;

/// A comment to put on a topic before any viewer comes.
struct SeedComment {
    std::string authorId;
    std::string text;
    DateTime date{};
};

/// A topic to put on a project before any viewer comes. Poses are in the same spaces as the viewer stores them.
struct SeedTopic {
    /// 0 takes the next free id.
    std::int64_t id = 0;
    std::string serverId;
    std::string projectId;
    std::string sourceId{};
    std::string syncObjectId{};
    std::string authorId;
    DateTime created{};
    /// 0 no action needed, 1 needs resolution, 2 resolved.
    int stage = 0;
    std::array<float, 3> localPosition{};
    std::array<float, 3> worldPosition{};
    std::array<float, 3> cameraPosition{};
    /// x, y, z, w.
    std::array<float, 4> cameraRotation{0, 0, 0, 1};
    std::vector<SeedComment> comments{};
};

/// The annotation service: topics and comments of each project, over REST with JSON, and a long-polling feed of
/// their changes. Tokens are the project server's, sent without a scheme word. Safe on any thread.
class AnnotationService {
public:
    enum class Permission { None = 0, Readonly = 1, Create = 2, Manage = 3 };

    explicit AnnotationService(Accounts& accounts);
    /// Adds the routes to the web server, which must stop before this service is destroyed.
    void AddTo(WebServer& web);
    ~AnnotationService();

    /// Everyone may manage annotations until told otherwise.
    void SetPermission(const std::string& userId, Permission permission);
    /// How long a poll that asks for later events waits for one before it answers with none.
    void SetPollHold(std::chrono::milliseconds hold);
    /// Returns the topic's id. Seeding raises no event.
    std::int64_t Seed(const SeedTopic& topic);
    /// The id of the next topic or comment, which tests may push past 2^53.
    void SetNextId(std::int64_t id);

    /// The topics of a project as the service sends them, for tests.
    std::string TopicsJson(const std::string& serverId, const std::string& projectId) const;

private:
    struct State;
    std::shared_ptr<State> m_State;
};

} // namespace Quarn

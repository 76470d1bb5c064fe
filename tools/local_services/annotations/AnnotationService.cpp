/*
 * Answers the REST routes for topics and comments from maps in memory, and lets clients long-poll
 * a feed of the changes. Each request passes through one wrapper that takes the state's lock,
 * turns the token into an author and checks the permission before the handler runs. Handlers that
 * change something store the new JSON, append an event to the project's list and wake the waiting
 * polls. Because a change and its event happen under the same lock, a poll sees both or neither.
 */
#include "local_services/annotations/AnnotationService.h"

#include "core/TimeSource.h"
#include "local_services/common/Accounts.h"
#include "local_services/common/WebServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <map>
#include <mutex>

namespace Quarn {
namespace {

using Json = nlohmann::json;
using std::chrono::milliseconds;
using Lock = std::unique_lock<std::mutex>;

// The numbers go out as EventType in the feed, so their order is part of the protocol: TopicAdded
// is 1 and CommentRemoved is 6. A new type belongs at the end, or the later ones would change
// their meaning for clients.
enum EventType { KeepAlive = 0, TopicAdded, TopicEdited, TopicRemoved, CommentAdded, CommentEdited, CommentRemoved };

constexpr int k_Resolved = 2;
constexpr int k_NoActionRequired = 0;
constexpr auto k_DefaultPollHold = std::chrono::seconds(25);
// A held poll looks this often whether the server is stopping.
constexpr auto k_StopCheck = milliseconds(100);

// The groups are read by position: 1 is the server id and 2 the project id. Routes built on k_Id
// have the object's id as group 1 instead; joining both patterns in one path would move it to
// group 3.
const char* const k_Project = R"(/api/servers/([^/]+)/projects/([^/]+))";
const char* const k_Id = R"((-?\d+))";

// One entry of the feed. The object is kept as text, serialised when the event was raised, so a
// poll that comes later still gets the state of that moment and not the result of further edits.
struct Event {
    std::int64_t id;
    int type;
    std::string raw;
};

// Events are appended and not removed, so they stand in rising id order and a client with an old
// id still gets all that followed in this project.
struct Project {
    std::vector<Event> events;
};

std::string ProjectKey(const std::string& serverId, const std::string& projectId) {
    return serverId + "/" + projectId;
}

Json Pose(const std::array<float, 3>& position, std::optional<std::array<float, 4>> rotation = {}) {
    Json pose = {{"Position", {{"X", position[0]}, {"Y", position[1]}, {"Z", position[2]}}}};
    const auto r = rotation.value_or(std::array<float, 4>{0, 0, 0, 1});
    pose["Rotation"] = {{"X", r[0]}, {"Y", r[1]}, {"Z", r[2]}, {"W", r[3]}};
    return pose;
}

void Answer(httplib::Response& response, int status, const Json& body = nullptr) {
    response.status = status;
    if (!body.is_null())
        response.set_content(body.dump(), "application/json");
}

std::int64_t IdOf(const httplib::Request& request, std::size_t group = 1) {
    return std::stoll(request.matches[group].str());
}

} // namespace

// The maps, ids and poll time below are guarded by mutex. The methods do not lock it themselves:
// the caller holds it already, and a std::mutex must not be locked twice by one thread.
struct AnnotationService::State {
    explicit State(Accounts& accounts) : accounts(accounts) {}

    Accounts& accounts;
    WebServer* web = nullptr;

    mutable std::mutex mutex;
    std::condition_variable changed;
    milliseconds pollHold = k_DefaultPollHold;
    // Topics and comments draw from this one counter.
    std::int64_t nextId = 1;
    /// The feed's ids; 1 stands for the start, so that a first answer never says 0.
    std::int64_t lastEventId = 1;
    std::map<std::string, Permission> permissions;
    std::map<std::int64_t, Json> topics;
    std::map<std::int64_t, Json> comments;
    std::map<std::string, Project> projects;

    /// The user behind a bare token, as an author; none for a bad token or one with a scheme word.
    std::optional<Json> Author(const httplib::Request& request) const {
        const std::string token = request.get_header_value("Authorization");
        // Accounts expects the scheme word while clients of this service send the bare token, so a
        // header that already has the word is turned away, and it is added for the check alone.
        if (token.empty() || token.starts_with("Bearer"))
            return std::nullopt;
        const auto user = accounts.Authenticate("Bearer " + token);
        if (!user)
            return std::nullopt;
        const auto users = accounts.Users();
        const auto index = std::ranges::find(users, user->id, &DemoUser::id) - users.begin();
        return Json{{"Id", user->id}, {"FullName", user->name}, {"ColorIndex", index}};
    }

    Permission PermissionOf(const std::string& userId) const {
        // Using find tells a user without an entry, who gets Manage, from one who was set to None.
        const auto found = permissions.find(userId);
        return found == permissions.end() ? Permission::Manage : found->second;
    }

    // Raises the counter first: it starts at 1, so the first event gets id 2 and a client that was
    // told 1 receives it. Ids run across all projects, which can leave gaps within one. The polls
    // of every project wake; those that find nothing new for theirs wait on.
    void Emit(const std::string& projectKey, int type, const Json& object) {
        projects[projectKey].events.push_back({++lastEventId, type, object.dump()});
        changed.notify_all();
    }

    static std::int64_t Now() { return SystemTime()->UtcNow().Ticks(); }

    std::int64_t TakeId() { return nextId++; }

    // Stores the comment but raises no event: the caller must call Emit, and do so after the
    // topic's own event if the topic is new too. One reading of the clock serves both dates, so
    // they are equal until an edit.
    Json NewComment(std::int64_t topicId, const Json& author, const std::string& text) {
        const std::int64_t now = Now();
        Json comment = {{"Id", TakeId()},   {"TopicId", topicId}, {"DateTicks", now},
                        {"Author", author}, {"Comment", text},    {"ModifiedDateTicks", now}};
        comments[comment["Id"]] = comment;
        return comment;
    }

    static std::string KeyOfTopic(const Json& topic) {
        return ProjectKey(topic.value("ServerId", ""), topic.value("ProjectId", ""));
    }
};

AnnotationService::AnnotationService(Accounts& accounts) : m_State(std::make_shared<State>(accounts)) {}

void AnnotationService::AddTo(WebServer& web) {
    using Request = httplib::Request;
    using Response = httplib::Response;
    // The handlers hold a plain reference to the state and do not keep it alive, which is why the
    // web server has to stop before the service goes.
    State& s = *m_State;
    s.web = &web;

    // Runs a handler for a signed-in user, under the lock; writes need more than read-only access.
    const auto route = [&web, &s](const std::string& verb, const std::string& path, bool writes, auto handler) {
        web.Route(verb, path, [&s, writes, handler](const Request& request, Response& response) {
            // A unique_lock and not a scoped_lock, because the poll handler waits on a condition
            // variable with it, which releases it meanwhile.
            std::unique_lock lock(s.mutex);
            const auto author = s.Author(request);
            if (!author)
                return Answer(response, 401, {{"Message", "The token is not valid"}});
            const auto permission = s.PermissionOf((*author)["Id"]);
            // Writes need Create or Manage, so Readonly gets 403 on them but may read; None gets
            // 403 on both. The comparison relies on the numeric order of Permission.
            if (writes ? permission < Permission::Create : permission == Permission::None)
                return Answer(response, 403, {{"Message", "Not allowed"}});
            handler(request, response, *author, lock);
        });
    };
    const auto readBody = [](const Request& request) {
        // Parsing without exceptions yields a discarded value for bad text. That, or a JSON array,
        // becomes an empty object, so the handlers fall back on their defaults for missing keys.
        Json body = Json::parse(request.body, nullptr, false);
        return body.is_object() ? body : Json::object();
    };

    route("GET", std::string(k_Project) + "/permissions", false,
          [&s](const Request&, Response& response, const Json& author, Lock&) {
              Answer(response, 200, {{"PermissionGroup", static_cast<int>(s.PermissionOf(author["Id"]))}});
          });

    route("GET", std::string(k_Project) + "/topics", false,
          [&s](const Request& request, Response& response, const Json&, Lock&) {
              const std::string key = ProjectKey(request.matches[1], request.matches[2]);
              Json list = Json::array();
              for (const auto& [id, topic] : s.topics) {
                  if (State::KeyOfTopic(topic) == key)
                      list.push_back(topic);
              }
              Answer(response, 200, {{"Topics", list}});
          });

    route("GET", std::string(k_Project) + "/comments", false,
          [&s](const Request& request, Response& response, const Json&, Lock&) {
              const std::string key = ProjectKey(request.matches[1], request.matches[2]);
              Json list = Json::array();
              for (const auto& [id, comment] : s.comments) {
                  const auto topic = s.topics.find(comment["TopicId"].get<std::int64_t>());
                  if (topic != s.topics.end() && State::KeyOfTopic(topic->second) == key)
                      list.push_back(comment);
              }
              Answer(response, 200, {{"Comments", list}});
          });

    route("PUT", std::string(k_Project) + "/topics", true,
          [&s, readBody](const Request& request, Response& response, const Json& author, Lock&) {
              const Json body = readBody(request);
              const std::int64_t now = State::Now();
              // The topic's id is taken before the initial comment's: with nextId at 7 the topic
              // gets 7, its comment 8, and nextId ends at 9.
              Json topic = {{"Id", s.TakeId()},
                            {"ServerId", request.matches[1].str()},
                            {"ProjectId", request.matches[2].str()},
                            {"SourceId", body.value("SourceId", "")},
                            {"SyncObjectId", body.value("SyncObjectId", "")},
                            {"Title", body.value("Title", "")},
                            {"Description", body.value("Description", "")},
                            {"CreationAuthor", author},
                            {"CreationDateTicks", now},
                            {"ModifiedAuthor", author},
                            {"ModifiedDateTicks", now},
                            {"Stage", k_NoActionRequired},
                            {"LocalTransform", body.value("LocalTransform", Json())},
                            {"WorldTransform", body.value("WorldTransform", Json())},
                            {"CameraTransform", body.value("CameraTransform", Json())}};
              const std::int64_t id = topic["Id"];
              s.topics[id] = topic;
              const std::string key = State::KeyOfTopic(topic);
              // TopicAdded goes before CommentAdded, so a client that works through the feed knows
              // the topic when its comment arrives.
              s.Emit(key, TopicAdded, topic);
              Json answer = {{"Topic", topic}, {"InitialComment", nullptr}};
              if (const std::string text = body.value("InitialComment", ""); !text.empty()) {
                  answer["InitialComment"] = s.NewComment(id, author, text);
                  s.Emit(key, CommentAdded, answer["InitialComment"]);
              }
              Answer(response, 200, answer);
          });

    // Shared by the edit, resolve and unresolve routes, which differ only in the change they pass.
    // The stamps follow the change and the event comes after both, so that it carries the finished
    // topic. A request that alters nothing, such as resolving twice, still moves the date and
    // raises TopicEdited.
    const auto changeTopic = [&s](const Request& request, Response& response, const Json& author, auto change) {
        const auto found = s.topics.find(IdOf(request));
        if (found == s.topics.end())
            return Answer(response, 404, {{"Message", "No such topic"}});
        Json& topic = found->second;
        change(topic);
        topic["ModifiedAuthor"] = author;
        topic["ModifiedDateTicks"] = State::Now();
        s.Emit(State::KeyOfTopic(topic), TopicEdited, topic);
        Answer(response, 200, topic);
    };

    route("POST", std::string("/api/topics/") + k_Id, true,
          [changeTopic, readBody](const Request& request, Response& response, const Json& author, Lock&) {
              const Json body = readBody(request);
              changeTopic(request, response, author, [&](Json& topic) {
                  // Only these keys are copied, so a body cannot alter the id, the project, the
                  // author or the stage. An absent key keeps its old value, while one sent as null
                  // overwrites it with null.
                  for (const char* key : {"SourceId", "SyncObjectId", "Title", "Description", "LocalTransform",
                                          "WorldTransform", "CameraTransform"}) {
                      if (body.contains(key))
                          topic[key] = body[key];
                  }
              });
          });
    route("POST", std::string("/api/topics/") + k_Id + "/resolve", true,
          [changeTopic](const Request& request, Response& response, const Json& author, Lock&) {
              changeTopic(request, response, author, [](Json& topic) { topic["Stage"] = k_Resolved; });
          });
    route("POST", std::string("/api/topics/") + k_Id + "/unresolve", true,
          [changeTopic](const Request& request, Response& response, const Json& author, Lock&) {
              changeTopic(request, response, author, [](Json& topic) { topic["Stage"] = k_NoActionRequired; });
          });

    route("DELETE", std::string("/api/topics/") + k_Id, true,
          [&s](const Request& request, Response& response, const Json&, Lock&) {
              const auto found = s.topics.find(IdOf(request));
              if (found == s.topics.end())
                  return Answer(response, 404, {{"Message", "No such topic"}});
              // The key and the deletion are built before the topic is erased, because both read
              // through found, which the erase makes invalid.
              const std::string key = State::KeyOfTopic(found->second);
              Json deleted = Json::array();
              // The comments go with their topic and raise no CommentRemoved events of their own;
              // their ids travel in the topic's event. Removing topic 5 with comments 6 and 7
              // sends Id 5 and DeletedCommentIds 6 and 7.
              std::erase_if(s.comments, [&](const std::pair<const std::int64_t, Json>& entry) {
                  const bool ofTopic = entry.second["TopicId"].get<std::int64_t>() == found->first;
                  if (ofTopic)
                      deleted.push_back(entry.first);
                  return ofTopic;
              });
              const Json deletion = {{"Id", found->first}, {"DeletedCommentIds", deleted}};
              s.topics.erase(found);
              s.Emit(key, TopicRemoved, deletion);
              Answer(response, 200);
          });

    route("PUT", std::string("/api/topics/") + k_Id + "/comments", true,
          [&s, readBody](const Request& request, Response& response, const Json& author, Lock&) {
              const auto topic = s.topics.find(IdOf(request));
              if (topic == s.topics.end())
                  return Answer(response, 404, {{"Message", "No such topic"}});
              const Json comment = s.NewComment(topic->first, author, readBody(request).value("Comment", ""));
              s.Emit(State::KeyOfTopic(topic->second), CommentAdded, comment);
              Answer(response, 200, comment);
          });

    // A comment stores its topic's id but not its project, so the key is looked up through the
    // topic.
    const auto commentProject = [&s](const Json& comment) {
        const auto topic = s.topics.find(comment["TopicId"].get<std::int64_t>());
        return topic == s.topics.end() ? std::string() : State::KeyOfTopic(topic->second);
    };
    route("POST", std::string("/api/comments/") + k_Id, true,
          [&s, readBody, commentProject](const Request& request, Response& response, const Json&, Lock&) {
              const auto found = s.comments.find(IdOf(request));
              if (found == s.comments.end())
                  return Answer(response, 404, {{"Message", "No such comment"}});
              Json& comment = found->second;
              comment["Comment"] = readBody(request).value("Comment", "");
              comment["ModifiedDateTicks"] = State::Now();
              s.Emit(commentProject(comment), CommentEdited, comment);
              Answer(response, 200, comment);
          });
    route("DELETE", std::string("/api/comments/") + k_Id, true,
          [&s, commentProject](const Request& request, Response& response, const Json&, Lock&) {
              const auto found = s.comments.find(IdOf(request));
              if (found == s.comments.end())
                  return Answer(response, 404, {{"Message", "No such comment"}});
              const std::string key = commentProject(found->second);
              s.comments.erase(found);
              s.Emit(key, CommentRemoved, {{"ObjectId", IdOf(request)}});
              Answer(response, 200);
          });

    route("GET", std::string(k_Project) + "/notifications/lp", false,
          [&s](const Request& request, Response& response, const Json&, Lock& lock) {
              const std::string key = ProjectKey(request.matches[1], request.matches[2]);
              // Looks the project up anew on each call, because the lock is released during the
              // wait and other handlers may have added events.
              const auto later = [&](std::int64_t from) {
                  Json events = Json::array();
                  for (const Event& event : s.projects[key].events) {
                      if (event.id > from)
                          events.push_back({{"EventType", event.type}, {"RawEventData", event.raw}});
                  }
                  return events;
              };
              const Json keepAlive = Json::array({{{"EventType", KeepAlive}, {"RawEventData", nullptr}}});
              // A first poll learns where the feed stands, so that nothing after it is missed.
              if (!request.has_param("from"))
                  return Answer(response, 200, {{"Events", keepAlive}, {"LastEventId", s.lastEventId}});
              const std::int64_t from = std::stoll(request.get_param_value("from"));
              const auto until = std::chrono::steady_clock::now() + s.pollHold;
              Json events = later(from);
              while (events.empty() && std::chrono::steady_clock::now() < until && !s.web->IsStopping()) {
                  // Emit is the only one to notify, so without the time limit a stopping server
                  // would go unnoticed. The wait releases the lock, which lets the writing
                  // handlers run, and holds it again for the next look.
                  s.changed.wait_for(lock, k_StopCheck);
                  events = later(from);
              }
              // Without news the client gets its own number back, so its next poll asks from the
              // same place.
              if (events.empty())
                  return Answer(response, 200, {{"Events", keepAlive}, {"LastEventId", from}});
              // The number may belong to another project's event, yet nothing is skipped, since
              // the lock is held from the last look until here. With events 2 and 4 in this
              // project and 3 and 5 in another, a poll from 2 gets event 4 and the number 5.
              Answer(response, 200, {{"Events", events}, {"LastEventId", s.lastEventId}});
          });
}

AnnotationService::~AnnotationService() = default;

void AnnotationService::SetPermission(const std::string& userId, Permission permission) {
    const std::scoped_lock lock(m_State->mutex);
    m_State->permissions[userId] = permission;
}

void AnnotationService::SetPollHold(std::chrono::milliseconds hold) {
    const std::scoped_lock lock(m_State->mutex);
    m_State->pollHold = hold;
}

void AnnotationService::SetNextId(std::int64_t id) {
    // The number must lie above the ids in use, or a later topic or comment replaces a stored one.
    const std::scoped_lock lock(m_State->mutex);
    m_State->nextId = id;
}

std::int64_t AnnotationService::Seed(const SeedTopic& seed) {
    State& s = *m_State;
    const std::scoped_lock lock(s.mutex);
    const auto authorOf = [&](const std::string& userId) {
        const auto users = s.accounts.Users();
        const auto found = std::ranges::find(users, userId, &DemoUser::id);
        return found == users.end()
                   ? Json{{"Id", userId}, {"FullName", userId}, {"ColorIndex", -1}}
                   : Json{{"Id", userId}, {"FullName", found->name}, {"ColorIndex", found - users.begin()}};
    };
    const std::int64_t id = seed.id != 0 ? seed.id : s.TakeId();
    // Lifts the counter past a chosen id before the comments take theirs: with nextId at 3 and a
    // seed id of 10, the comments get 11 and 12. After TakeId the maximum changes nothing.
    s.nextId = std::max(s.nextId, id + 1);
    s.topics[id] = {{"Id", id},
                    {"ServerId", seed.serverId},
                    {"ProjectId", seed.projectId},
                    {"SourceId", seed.sourceId},
                    {"SyncObjectId", seed.syncObjectId},
                    {"Title", "New Topic!"},
                    {"Description", ""},
                    {"CreationAuthor", authorOf(seed.authorId)},
                    {"CreationDateTicks", seed.created.Ticks()},
                    {"ModifiedAuthor", authorOf(seed.authorId)},
                    {"ModifiedDateTicks", seed.created.Ticks()},
                    {"Stage", seed.stage},
                    {"LocalTransform", Pose(seed.localPosition)},
                    {"WorldTransform", Pose(seed.worldPosition)},
                    {"CameraTransform", Pose(seed.cameraPosition, seed.cameraRotation)}};
    for (const SeedComment& seedComment : seed.comments) {
        const std::int64_t commentId = s.TakeId();
        s.comments[commentId] = {{"Id", commentId},
                                 {"TopicId", id},
                                 {"DateTicks", seedComment.date.Ticks()},
                                 {"Author", authorOf(seedComment.authorId)},
                                 {"Comment", seedComment.text},
                                 {"ModifiedDateTicks", seedComment.date.Ticks()}};
    }
    return id;
}

std::string AnnotationService::TopicsJson(const std::string& serverId, const std::string& projectId) const {
    const std::scoped_lock lock(m_State->mutex);
    Json list = Json::array();
    for (const auto& [id, topic] : m_State->topics) {
        if (State::KeyOfTopic(topic) == ProjectKey(serverId, projectId))
            list.push_back(topic);
    }
    return list.dump();
}

} // namespace Quarn

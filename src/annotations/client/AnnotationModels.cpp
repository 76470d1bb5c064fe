/*
 * Converts between the service's JSON text and the typed records. The writers build a JSON object
 * and dump it; the readers go through ReadObject, or through ReadList on top of it, which parses
 * the text and hands each object to a function for its record. Those functions fill the fields
 * with Take and TakeObject, so an answer that lacks keys mostly gives a record with defaults, and
 * just a few parts are required. Parse errors, wrong types and numbers that do not fit leave the
 * readers as MalformedAnswerError, which is what the clients catch.
 */
#include "annotations/client/AnnotationModels.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <utility>

namespace Quarn {
namespace {

using Json = nlohmann::json;

/// A whole number that fits the field, written as an integer or as a number with a fraction of zero.
template <class T>
T Integer(const Json& value, const char* key) {
    using Limits = std::numeric_limits<T>;
    // Each kind of JSON number is checked in its own type before the cast, so nothing is rounded
    // or wrapped: 3.0 is read as 3, while 3.5 is refused.
    if (value.is_number_float()) {
        // Beyond the field's range the conversion itself would be undefined.
        const double number = value.get<double>();
        // Limits::digits leaves out the sign bit, so the limit is 2^31 for a 32-bit signed field:
        // -2147483648.0 and 2147483647.0 pass, 2147483648.0 does not. A power of two is exact as a
        // double, which the largest 64-bit integer is not; hence the strict comparison with the
        // limit.
        const double limit = std::ldexp(1.0, Limits::digits);
        if (number == std::trunc(number) && number >= (Limits::is_signed ? -limit : 0.0) && number < limit)
            return static_cast<T>(number);
    } else if (value.is_number_unsigned()) {
        // Must be tested before the signed branch, because is_number_integer is true for unsigned
        // values too. There 9223372036854775808 would wrap to a negative number and pass the
        // check.
        if (const auto number = value.get<std::uint64_t>(); std::in_range<T>(number))
            return static_cast<T>(number);
    } else if (value.is_number_integer()) {
        if (const auto number = value.get<std::int64_t>(); std::in_range<T>(number))
            return static_cast<T>(number);
    } else {
        return value.get<T>(); // a type error
    }
    throw MalformedAnswerError(std::string("The number under ") + key + " does not fit");
}

/// Leaves the field as it is when the key is missing or null.
template <class T>
void Take(const Json& object, const char* key, T& field) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return;
    // An enum accepts numbers without an enumerator as well, so code that switches on such a field
    // needs a default branch. Bool is kept out of the integer branch and read by the last one,
    // which expects a JSON boolean.
    if constexpr (std::is_enum_v<T>)
        field = static_cast<T>(Integer<std::int32_t>(*found, key));
    else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        field = Integer<T>(*found, key);
    else if constexpr (std::is_same_v<T, std::vector<std::int64_t>>) {
        if (!found->is_array())
            throw MalformedAnswerError(std::string("The value under ") + key + " is not a list");
        // The default is dropped only once the value is known to be a list. If an item does not
        // fit, the exception also discards the half-filled record.
        field.clear();
        for (const Json& item : *found)
            field.push_back(Integer<std::int64_t>(item, key));
    } else if constexpr (std::is_floating_point_v<T>) {
        const double number = found->get<double>();
        // Converting a double beyond the field's range would be undefined. For a float field, 1e39
        // is refused because the largest float is about 3.4e38.
        if (std::abs(number) > std::numeric_limits<T>::max())
            throw MalformedAnswerError(std::string("The number under ") + key + " does not fit");
        field = static_cast<T>(number);
    } else
        field = found->get<T>();
}

// More lenient than Take: a value of another kind, such as a string or a list, counts as absent
// and leaves the field as it is. Errors inside an object that is present still propagate.
template <class T, class Read>
void TakeObject(const Json& object, const char* key, std::optional<T>& field, Read read) {
    const auto found = object.find(key);
    if (found != object.end() && found->is_object())
        field = read(*found);
}

AnnotationPosition ReadPosition(const Json& json) {
    AnnotationPosition position;
    Take(json, "X", position.X);
    Take(json, "Y", position.Y);
    Take(json, "Z", position.Z);
    return position;
}

AnnotationQuaternion ReadRotation(const Json& json) {
    AnnotationQuaternion rotation;
    Take(json, "X", rotation.X);
    Take(json, "Y", rotation.Y);
    Take(json, "Z", rotation.Z);
    Take(json, "W", rotation.W);
    return rotation;
}

// The two halves are independent: a null Rotation leaves that field empty and the Position is
// still read.
AnnotationTransform ReadTransform(const Json& json) {
    AnnotationTransform transform;
    TakeObject(json, "Position", transform.Position, ReadPosition);
    TakeObject(json, "Rotation", transform.Rotation, ReadRotation);
    return transform;
}

Author ReadAuthor(const Json& json) {
    Author author;
    Take(json, "Id", author.Id);
    Take(json, "FullName", author.FullName);
    Take(json, "ColorIndex", author.ColorIndex);
    return author;
}

// No key is required, not even the id: "{}" gives a topic with its default values.
Topic ReadTopicObject(const Json& json) {
    Topic topic;
    Take(json, "Id", topic.Id);
    Take(json, "ServerId", topic.ServerId);
    Take(json, "ProjectId", topic.ProjectId);
    Take(json, "SourceId", topic.SourceId);
    Take(json, "SyncObjectId", topic.SyncObjectId);
    Take(json, "Title", topic.Title);
    TakeObject(json, "CreationAuthor", topic.CreationAuthor, ReadAuthor);
    Take(json, "CreationDateTicks", topic.CreationDateTicks);
    TakeObject(json, "ModifiedAuthor", topic.ModifiedAuthor, ReadAuthor);
    Take(json, "ModifiedDateTicks", topic.ModifiedDateTicks);
    Take(json, "Description", topic.Description);
    Take(json, "Stage", topic.Stage);
    TakeObject(json, "LocalTransform", topic.LocalTransform, ReadTransform);
    TakeObject(json, "WorldTransform", topic.WorldTransform, ReadTransform);
    TakeObject(json, "CameraTransform", topic.CameraTransform, ReadTransform);
    return topic;
}

TopicComment ReadCommentObject(const Json& json) {
    TopicComment comment;
    Take(json, "Id", comment.Id);
    Take(json, "TopicId", comment.TopicId);
    Take(json, "DateTicks", comment.DateTicks);
    TakeObject(json, "Author", comment.Author, ReadAuthor);
    Take(json, "Comment", comment.Comment);
    Take(json, "ModifiedDateTicks", comment.ModifiedDateTicks);
    return comment;
}

Json WriteTransform(const AnnotationTransform& transform) {
    Json json = Json::object();
    // Both keys are written even when a half is absent, as null, which ReadTransform reads back as
    // an empty field.
    json["Position"] = nullptr;
    json["Rotation"] = nullptr;
    if (const auto& p = transform.Position)
        json["Position"] = {{"X", p->X}, {"Y", p->Y}, {"Z", p->Z}};
    if (const auto& r = transform.Rotation)
        json["Rotation"] = {{"X", r->X}, {"Y", r->Y}, {"Z", r->Z}, {"W", r->W}};
    return json;
}

/// Parses an object and reads it; every failure of the text or its types becomes `MalformedAnswerError`.
template <class Read>
auto ReadObject(std::string_view text, Read read) {
    // The reader runs inside the try because Take's conversions throw the library's type errors
    // while the fields are being filled. A MalformedAnswerError from the reader is no
    // Json::exception and passes through with its own message. The parsed tree ends with this
    // call, so a reader must return data that it owns.
    try {
        const Json json = Json::parse(text);
        if (!json.is_object())
            throw MalformedAnswerError("The answer is not a JSON object");
        return read(json);
    } catch (const Json::exception& error) {
        throw MalformedAnswerError(std::string("The answer is malformed: ") + error.what());
    }
}

template <class Item, class Read>
std::vector<Item> ReadList(std::string_view text, const char* key, Read read) {
    return ReadObject(text, [&](const Json& json) {
        const auto list = json.find(key);
        // Unlike a plain field, the list may not be missing: taking that for an empty list would
        // make a wrong answer look like a project without topics or comments. An empty list is
        // accepted, and one bad item fails the whole answer.
        if (list == json.end() || !list->is_array())
            throw MalformedAnswerError(std::string("The answer has no list ") + key);
        std::vector<Item> items;
        for (const Json& item : *list) {
            if (!item.is_object())
                throw MalformedAnswerError(std::string("An item of ") + key + " is not an object");
            items.push_back(read(item));
        }
        return items;
    });
}

} // namespace

namespace AnnotationJson {

// The texts must be valid UTF-8, here and in the other writers, because dump throws on anything
// else.
std::string Write(const CreateTopicRequest& request) {
    Json json = {{"SourceId", request.SourceId},
                 {"SyncObjectId", request.SyncObjectId},
                 {"Title", request.Title},
                 {"Description", request.Description},
                 {"LocalTransform", WriteTransform(request.LocalTransform)},
                 {"WorldTransform", WriteTransform(request.WorldTransform)},
                 {"CameraTransform", WriteTransform(request.CameraTransform)},
                 {"InitialComment", request.InitialComment}};
    return json.dump();
}

std::string Write(const EditTopicRequest& request) {
    // An edit sends the complete set of fields, changed or not, so the caller must fill in the
    // unchanged ones too.
    Json json = {{"SourceId", request.SourceId},
                 {"SyncObjectId", request.SyncObjectId},
                 {"Title", request.Title},
                 {"Description", request.Description},
                 {"LocalTransform", WriteTransform(request.LocalTransform)},
                 {"WorldTransform", WriteTransform(request.WorldTransform)},
                 {"CameraTransform", WriteTransform(request.CameraTransform)}};
    return json.dump();
}

std::string Write(const CreateOrEditTopicCommentRequest& request) {
    // The inner pair starts with a string, so the library builds an object, {"Comment":"text"},
    // and not an array.
    return Json{{"Comment", request.Comment}}.dump();
}

Topic ReadTopic(std::string_view text) {
    return ReadObject(text, ReadTopicObject);
}

TopicComment ReadComment(std::string_view text) {
    return ReadObject(text, ReadCommentObject);
}

std::vector<Topic> ReadTopics(std::string_view text) {
    return ReadList<Topic>(text, "Topics", ReadTopicObject);
}

std::vector<TopicComment> ReadComments(std::string_view text) {
    return ReadList<TopicComment>(text, "Comments", ReadCommentObject);
}

AnnotationPermissionGroup ReadPermissionGroup(std::string_view text) {
    return ReadObject(text, [](const Json& json) {
        // An answer without the key reads as None.
        auto group = AnnotationPermissionGroup::None;
        Take(json, "PermissionGroup", group);
        return group;
    });
}

CreateTopicResponse ReadCreateTopicResponse(std::string_view text) {
    return ReadObject(text, [](const Json& json) {
        CreateTopicResponse response;
        // The topic is looked up by hand because TakeObject would silently skip a missing one, and
        // the caller would get a default record as if it had been created.
        const auto topic = json.find("Topic");
        if (topic == json.end() || !topic->is_object())
            throw MalformedAnswerError("The answer has no topic");
        response.Topic = ReadTopicObject(*topic);
        TakeObject(json, "InitialComment", response.InitialComment, ReadCommentObject);
        // An id of 0 stands for no comment.
        if (response.InitialComment && response.InitialComment->Id == 0)
            response.InitialComment.reset();
        return response;
    });
}

LongPollingEventResponse ReadEvents(std::string_view text) {
    return ReadObject(text, [](const Json& json) {
        LongPollingEventResponse response;
        // Stays 0 when the key is missing, which makes the poller's next request go out without a
        // starting point.
        Take(json, "LastEventId", response.LastEventId);
        const auto events = json.find("Events");
        if (events != json.end() && events->is_array()) {
            for (const Json& event : *events) {
                // A malformed entry rejects the whole batch, whereas a missing Events list is
                // simply an empty batch.
                if (!event.is_object())
                    throw MalformedAnswerError("An event is not an object");
                AnnotationNotification notification;
                Take(event, "EventType", notification.EventType);
                // The payload is JSON text inside a JSON string and is not parsed here. A broken
                // payload therefore costs only its own event later, not the batch.
                Take(event, "RawEventData", notification.RawEventData);
                response.Events.push_back(std::move(notification));
            }
        }
        return response;
    });
}

TopicDeletion ReadTopicDeletion(std::string_view text) {
    return ReadObject(text, [](const Json& json) {
        // {"Id":7,"DeletedCommentIds":[3,4]} gives topic 7 with comments 3 and 4; without the
        // second key the list is empty.
        TopicDeletion deletion;
        Take(json, "Id", deletion.Id);
        Take(json, "DeletedCommentIds", deletion.DeletedCommentIds);
        return deletion;
    });
}

ObjectDeletion ReadObjectDeletion(std::string_view text) {
    return ReadObject(text, [](const Json& json) {
        ObjectDeletion deletion;
        Take(json, "ObjectId", deletion.ObjectId);
        return deletion;
    });
}

} // namespace AnnotationJson
} // namespace Quarn

#pragma once

#include "core/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The records of the annotation service. Their fields are named as its JSON keys are.

namespace Quarn {

enum class TopicStage { NoActionRequired = 0, NeedsResolution = 1, Resolved = 2 };
enum class AnnotationPermissionGroup { None = 0, Readonly = 1, Create = 2, Manage = 3 };

struct Author {
    std::string Id;
    std::string FullName;
    /// Into the colour palette of the UI record; -1 for none.
    int ColorIndex = -1;

    bool operator==(const Author&) const = default;
};

struct AnnotationPosition {
    float X = 0;
    float Y = 0;
    float Z = 0;

    bool operator==(const AnnotationPosition&) const = default;
};

/// All zeros, the default, means that no rotation was stored.
struct AnnotationQuaternion {
    float X = 0;
    float Y = 0;
    float Z = 0;
    float W = 0;

    bool operator==(const AnnotationQuaternion&) const = default;
};

struct AnnotationTransform {
    std::optional<AnnotationPosition> Position;
    std::optional<AnnotationQuaternion> Rotation;

    bool operator==(const AnnotationTransform&) const = default;
};

/// A thread of comments, tied to a place in the model and to a view of it.
struct Topic {
    std::int64_t Id = 0;
    std::string ServerId;
    std::string ProjectId;
    /// The object instance that the topic is pinned to; empty for none.
    std::string SourceId;
    std::string SyncObjectId;
    std::string Title;
    std::optional<Author> CreationAuthor;
    std::int64_t CreationDateTicks = 0;
    std::optional<Author> ModifiedAuthor;
    std::int64_t ModifiedDateTicks = 0;
    std::string Description;
    TopicStage Stage = TopicStage::NoActionRequired;
    /// The marker's pose relative to the centre of its object, and in the space of the marker root.
    std::optional<AnnotationTransform> LocalTransform;
    std::optional<AnnotationTransform> WorldTransform;
    /// The view, relative to the marker.
    std::optional<AnnotationTransform> CameraTransform;

    DateTime CreationDate() const { return DateTime::FromTicks(CreationDateTicks); }
    DateTime ModifiedDate() const { return DateTime::FromTicks(ModifiedDateTicks); }

    bool operator==(const Topic&) const = default;
};

struct TopicComment {
    std::int64_t Id = 0;
    std::int64_t TopicId = 0;
    std::int64_t DateTicks = 0;
    std::optional<Quarn::Author> Author;
    std::string Comment;
    std::int64_t ModifiedDateTicks = 0;

    DateTime Date() const { return DateTime::FromTicks(DateTicks); }
    DateTime ModifiedDate() const { return DateTime::FromTicks(ModifiedDateTicks); }

    bool operator==(const TopicComment&) const = default;
};

/// A change to a topic or comment is a new object, so pointers tell whether anything changed.
using TopicPtr = std::shared_ptr<const Topic>;
using TopicCommentPtr = std::shared_ptr<const TopicComment>;

} // namespace Quarn

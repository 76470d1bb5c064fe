#pragma once

#include "core/Math.h"
#include "core/Subscription.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Quarn {

struct AnnotationData;

/// For a debug scene: sends each annotation request from the values set on it, and logs every topic and comment
/// whenever the annotation record changes.
class AnnotationsTestController final : public Component {
public:
    AnnotationsTestController();

    void CreateTopic() const;
    void EditTopic() const;
    void DeleteTopic() const;
    void CreateComment() const;
    void EditComment() const;
    void ResolveTopic() const;
    void UnresolveTopic() const;
    void DeleteComment() const;

    /// One line a topic and one a comment.
    static void LogRecord(const AnnotationData& data);

    std::string m_CreateTopicTitle;
    Vec3 m_CreateTopicPosition{0};
    std::int64_t m_EditTopicId = 0;
    std::string m_EditTopicTitle;
    std::string m_EditTopicDescription;
    std::int64_t m_DeleteTopicId = 0;
    std::int64_t m_CreateCommentTopicId = 0;
    std::string m_CreateCommentComment;
    std::int64_t m_EditCommentTopicId = 0;
    std::int64_t m_EditCommentCommentId = 0;
    std::string m_EditCommentComment;
    std::int64_t m_ResolveTopicTopicId = 0;
    std::int64_t m_UnresolveTopicTopicId = 0;
    std::int64_t m_DeleteCommentTopicId = 0;
    std::int64_t m_DeleteCommentCommentId = 0;

private:
    Subscription m_AnnotationData;
};

} // namespace Quarn

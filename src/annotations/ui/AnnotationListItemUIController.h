#pragma once

#include "app/state/records/Topic.h"
#include "core/Color.h"
#include "engine/widgets/WidgetPart.h"

#include <memory>

namespace Quarn {

class ITimeSource;
class Label;
class Picture;

/// One topic in the list: its author, when it began, its first comment and how many replies followed.
class AnnotationListItemUIController final : public WidgetPart {
public:
    /// Builds a row as the last child of `parent`.
    static AnnotationListItemUIController& Build(Widget& parent, std::shared_ptr<ITimeSource> clock);

    /// The texts and the badge that `Build` made.
    struct Parts {
        Handle<Label> userName;
        Handle<Label> initials;
        Handle<Picture> avatar;
        Handle<Label> timeStamp;
        Handle<Label> comment;
        Handle<Label> reply;
    };

    AnnotationListItemUIController(std::shared_ptr<ITimeSource> clock, const Parts& parts);

    /// Plain text: markup shows as it was typed.
    void SetText(const std::string& comment);
    /// More than one shows "{0} replies", one "1 reply", none hides the line.
    void SetReplyCount(int count);
    /// An empty name shows "N/A" and the initials "NA"; otherwise the first word, or a one-word name whole.
    void SetUser(const std::string& fullName, Color color);
    /// The minimum date hides the time.
    void SetTime(DateTime date);
    void SelectComment(bool selected);

    std::string UserText() const;
    std::string CommentText() const;
    /// Empty while hidden.
    std::string ReplyText() const;

    std::int64_t TopicId = 0;
    /// The row's topic, and the input's time of the click (see `PointerEvent::time`).
    Event<std::int64_t, double> OnClick;

private:
    std::shared_ptr<ITimeSource> m_Clock;
    Handle<Label> m_UserName;
    Handle<Label> m_Initials;
    Handle<Picture> m_Avatar;
    Handle<Label> m_TimeStamp;
    Handle<Label> m_Comment;
    Handle<Label> m_Reply;
    Subscription m_Clicked;
};

} // namespace Quarn

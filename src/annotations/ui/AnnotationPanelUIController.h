#pragma once

#include "app/state/actions/AnnotationRequests.h"
#include "app/state/records/AnnotationData.h"
#include "app/state/records/ExternalToolStateData.h"
#include "core/Subscription.h"
#include "engine/widgets/WidgetPart.h"

#include <memory>
#include <optional>

namespace Quarn {

class Button;
class ITimeSource;
class Label;
class ShellLayout;
class TextField;

/// The thread of the selected topic: its first comment, the replies, a line to reply or edit, and the topic's
/// actions (resolve or re-open, go to view, delete). Every change leaves as an action; the panel never edits the
/// record.
class AnnotationPanelUIController final : public WidgetPart {
public:
    static constexpr std::size_t k_MaxCharacters = 500;
    /// Replies shown before "more replies" is pressed.
    static constexpr int k_ShownReplies = 1;
    static constexpr const char* k_ReadOnlyText = "You have read-only access to the annotations of this project.";

    static AnnotationPanelUIController& Build(ShellLayout& shell, std::shared_ptr<ITimeSource> clock);

    explicit AnnotationPanelUIController(std::shared_ptr<ITimeSource> clock);

    /// Starts editing one of the user's own comments; its id is kept, so that a reply removed meanwhile is no
    /// matter.
    void EditComment(std::int64_t commentId);
    bool IsSendEnabled() const;
    /// Opens the panel for the first comment of a topic to be made at this place.
    void BeginNewTopic(AnnotationPlacement placement);
    /// Starts editing the topic's first comment while its marker may be moved: raises `onEdit`. Save then raises
    /// `onComment` (the marker's owner saves the new place), and edits the comment only when its text changed.
    void BeginMove();
    bool IsMoving() const { return m_Moving; }
    /// The marker was moved, so Save has something to save even with the text unchanged.
    void ForceDirty(bool dirty);
    Event<> onEdit;
    Event<std::string> onComment;
    /// The move was saved or given up.
    Event<> moveEnded;

    /// Hangs the panel at this screen point, the top of its marker, shifted by `offset`.
    void SetPosition(Vec2 screenPoint);
    /// From the marker's top to the middle of the panel's bottom edge.
    Vec2 offset{0, 16};

    /// The new topic's marker was dragged elsewhere; what was typed stays.
    void MoveNewTopic(AnnotationPlacement placement);
    bool IsCreatingTopic() const { return m_NewTopic.has_value(); }
    /// Raised when the panel stops making a topic, whether it was made or given up.
    Event<> newTopicEnded;
    std::optional<std::int64_t> TopicId() const { return m_TopicId; }
    std::optional<std::int64_t> EditedCommentId() const { return m_EditedCommentId; }

private:
    void Refresh();
    void OnTextChanged();
    void Send();
    void CancelEdit();
    void ToggleResolved();
    void AskToDelete(std::optional<std::int64_t> commentId);
    void ConfirmDeletion();
    const Topic* FindTopic() const;
    std::string UserId() const;

    std::shared_ptr<ITimeSource> m_Clock;
    Handle<Label> m_UserName;
    Handle<Label> m_TimeStamp;
    Handle<Label> m_Comment;
    Handle<Widget> m_Replies;
    Handle<Button> m_MoreReplies;
    Handle<TextField> m_InputField;
    Handle<Button> m_SendButton;
    Handle<Button> m_CancelButton;
    Handle<Button> m_ResolveButton;
    Handle<Button> m_DeleteButton;
    Handle<Widget> m_Footer;
    Handle<Widget> m_ReadOnly;
    std::optional<std::int64_t> m_TopicId;
    std::optional<std::int64_t> m_EditedCommentId;
    std::optional<AnnotationPlacement> m_NewTopic;
    /// What Yes deletes: the topic, or one comment by id.
    struct PendingDeletion {
        std::optional<std::int64_t> commentId;
    };
    std::optional<PendingDeletion> m_PendingDeletion;
    Handle<Widget> m_Confirmation;
    Handle<Label> m_ConfirmationText;
    std::string m_EditedOriginal;
    bool m_MoreRepliesPressed = false;
    bool m_Moving = false;
    bool m_ForceDirty = false;
    /// The first comment of the topic shown.
    std::optional<std::int64_t> m_CommentId;
    Handle<Button> m_MoveButton;
    bool m_IsReadOnly = false;
    Subscriptions m_Subscriptions;
    Subscriptions m_ReplySubscriptions;
};

} // namespace Quarn

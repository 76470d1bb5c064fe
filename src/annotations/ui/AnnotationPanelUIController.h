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

/// The thread of the selected topic: its first comment, the replies, a line to write a new topic's first comment, a
/// reply or an edit, and the topic's actions (resolve, and in its menu edit, delete, go to view, re-open). Every
/// change leaves as an action; the panel never edits the record.
class AnnotationPanelUIController final : public WidgetPart {
public:
    enum class State : std::int32_t {
        NewComment = 0,
        NewCommentWriting = 1,
        ReadyToReply = 2,
        Replying = 3,
        ReadyToEditComment = 4,
        EditingComment = 5,
        ReadyToEditReply = 6,
        EditingReply = 7,
        Resolved = 8,
        ReadOnly = 9,
    };

    static constexpr std::size_t k_MaxCharacters = 500;
    /// The input grows with its text up to this many lines, and scrolls beyond.
    static constexpr int k_InputLines = 6;
    static constexpr const char* k_ReadOnlyText = "You cannot add comments since you are currently in Read-Only mode.";
    static constexpr const char* k_ErrorText = "Something went wrong. Please try again.";

    /// The panel, and its menu in a window of its own so that it may hang over the panel's edge.
    static AnnotationPanelUIController& Build(ShellLayout& shell, std::shared_ptr<ITimeSource> clock);

    struct Parts;
    /// `parts` are the widgets that `Build` made, each of them set.
    AnnotationPanelUIController(std::shared_ptr<ITimeSource> clock, const Parts& parts);

    State CurrentState() const { return m_CurrentState; }
    bool IsSendEnabled() const;
    std::optional<std::int64_t> TopicId() const { return m_TopicId; }
    /// The reply picked from its menu, by comment id, so that a reply removed meanwhile is never mistaken for another.
    std::optional<std::int64_t> SelectedReplyId() const { return m_SelectedReply; }
    bool IsFlyoutOpen() const;

    /// Opens the panel for the first comment of a topic to be made at this place.
    void BeginNewTopic(AnnotationPlacement placement);
    /// The new topic's marker was dragged elsewhere; what was typed stays.
    void MoveNewTopic(AnnotationPlacement placement);
    bool IsCreatingTopic() const { return m_NewTopic.has_value(); }
    /// While the first comment is edited, the topic's marker may be moved too.
    bool IsMoving() const {
        return m_CurrentState == State::ReadyToEditComment || m_CurrentState == State::EditingComment;
    }
    /// The marker was moved, so Save has something to save even with the text unchanged.
    void ForceDirty(bool dirty);
    /// Gives up a new topic, an edit or a reply, as the Cancel button does.
    void Cancel();
    /// The children align to the middle in VR, where the panel stands beside the controller.
    void EnableVRMode(bool enable);

    /// Hangs the panel at this screen point, the top of its marker, shifted by `offset`.
    void SetPosition(Vec2 screenPoint);
    /// In VR: stands the panel at the left of the board that carries it, half way up.
    void PlaceInVR();
    /// From the marker's top to the middle of the panel's bottom edge.
    Vec2 offset{0, 16};

    /// The first comment is being edited: the marker's owner lets the marker be moved.
    Event<> onEdit;
    /// Save of a new topic's first comment, or of the edited first comment: the marker's owner saves the place.
    Event<std::string> onComment;
    /// The topic was deleted from its menu.
    Event<> onDelete;
    /// The edit of the first comment was saved or given up.
    Event<> moveEnded;
    /// The service made the topic; the feed brings it later.
    Event<TopicPtr> topicCreated;
    /// The panel stopped making a topic, whether it was made or given up.
    Event<> newTopicEnded;

private:
    enum class Flyout { None, Comment, Reply };

    // The thread shown.
    void Open(bool isNewTopic);
    void Close();
    void Refresh();
    void UpdateComment(const Topic& topic);
    void UpdateReplies(std::vector<TopicCommentPtr> thread);
    const Topic* FindTopic() const;
    const TopicComment* FindComment(std::int64_t id) const;
    SceneObject* ReplyRow(std::int64_t commentId) const;
    std::string UserId() const;

    // The line that writes, and its states.
    void SetState(State state);
    void ApplySendRule();
    void OnInputSelected();
    void OnInputDeselected();
    void OnTextChanged();
    void Send();
    void PlaceFooter(SceneObject* editRoot);
    void SetReplyMenusInteractable(bool interactable);
    void SetNavigationMove(bool enabled);
    void EndNewTopic();
    void EndMove();
    std::string EditedText() const;

    // The menus and their actions.
    void Resolve();
    void Reopen();
    void ToggleCommentMenu();
    void ToggleReplyMenu(std::int64_t commentId);
    void OpenFlyout(Flyout kind, Button& under);
    void CloseFlyout();
    void Edit();
    void AskToDelete();
    void AnswerDeletion(bool yes);
    void GoToView();
    void ClearSelection();

    std::shared_ptr<ITimeSource> m_Clock;
    std::unique_ptr<Parts> m_Parts;
    State m_CurrentState = State::NewComment;
    std::optional<std::int64_t> m_TopicId;
    /// The first comment of the topic shown.
    std::optional<std::int64_t> m_CommentId;
    std::string m_CommentText;
    std::optional<std::int64_t> m_SelectedReply;
    std::optional<AnnotationPlacement> m_NewTopic;
    Flyout m_Flyout = Flyout::None;
    bool m_Confirming = false;
    bool m_IsUserComment = false;
    bool m_IsResolved = false;
    bool m_ForceDirty = false;
    bool m_MoreRepliesPressed = false;
    bool m_IsReadOnly = false;
    bool m_VRMode = false;
    Subscriptions m_Subscriptions;
    Subscriptions m_ReplySubscriptions;
};

} // namespace Quarn

/*
 * Drives the text line of the comment panel as a state machine held in m_CurrentState. SetState
 * shows, hides and enables the widgets for a state, while input events move between a ready state
 * and its writing partner. ApplySendRule turns IsSendEnabled into the state of the send button, so
 * Send can dereference the ids that its state needs. Send dispatches the request that fits the
 * state and Cancel drops the draft; for replies and edits both return to ReadyToReply. A new topic
 * instead lives in m_NewTopic until EndNewTopic clears it, so a failed request can be tried again.
 */
#include "annotations/ui/AnnotationPanelParts.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "core/Text.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

// The line at the panel's foot: what it writes in each state, when it may send, and what sending and cancelling do.

namespace Quarn {
namespace {

/// A reply's row once its edit is saved or given up: its time and text again, in place of the note.
void EndReplyEdit(SceneObject& row) {
    // The row must have all three descendants, as each lookup is dereferenced unchecked.
    row.FindDescendant("Time")->SetActive(true);
    row.FindDescendant("Text")->SetActive(true);
    row.FindDescendant("Edit")->SetActive(false);
}

} // namespace

using AnnotationPanel::Later;
using AnnotationPanel::WarnOnError;
using State = AnnotationPanelUIController::State;

// The ready and writing states of a pair share a branch. Only the reply pair differs inside it:
// resolve, the menus, the buttons and the counter depend on whether a reply is being written.
void AnnotationPanelUIController::SetState(State state) {
    Parts& p = *m_Parts;
    const auto texts = [&](const char* send, const char* placeholder) {
        p.send->SetText(send);
        p.input->SetPlaceholder(placeholder);
    };
    const bool hasText = !p.input->Text().empty();
    // Must be set before the branches run, because ApplySendRule asks IsSendEnabled, which decides
    // by m_CurrentState.
    m_CurrentState = state;
    switch (state) {
    case State::NewComment:
    case State::NewCommentWriting:
        p.timeStamp->Owner().SetActive(false);
        // Hidden, not just disabled: the branches below change only whether this button and the
        // menu button react, so both are still hidden when Send moves a new topic to ReadyToReply.
        p.resolveButton->Owner().SetActive(false);
        p.menuButton->Owner().SetActive(false);
        p.commentContainer->Owner().SetActive(false);
        p.counter->Owner().SetActive(false);
        // Written directly because ApplySendRule skips a hidden counter.
        p.counter->SetText(fmt::format("0/{}", k_MaxCharacters));
        p.cancel->SetInteractable(true);
        p.buttonRow->Owner().SetActive(true);
        p.readOnly->Owner().SetActive(false);
        p.footer->SetActive(true);
        PlaceFooter(nullptr);
        texts("Comment", "Write a comment...");
        ApplySendRule();
        break;
    case State::ReadyToReply:
    case State::Replying:
        p.timeStamp->Owner().SetActive(true);
        p.resolveButton->SetInteractable(state == State::ReadyToReply);
        p.menuButton->SetInteractable(state == State::ReadyToReply);
        SetReplyMenusInteractable(state == State::ReadyToReply);
        p.commentContainer->Owner().SetActive(true);
        p.comment->Owner().SetActive(true);
        p.cancel->SetInteractable(true);
        // A draft keeps the buttons in view even in ReadyToReply, so it can still be sent or
        // cancelled.
        p.buttonRow->Owner().SetActive(state == State::Replying || hasText);
        // The counter is shown or hidden before ApplySendRule, which refreshes its number only
        // while it is active.
        p.counter->Owner().SetActive(state == State::Replying);
        PlaceFooter(nullptr);
        texts("Reply", "Write a reply...");
        ApplySendRule();
        break;
    case State::ReadyToEditComment:
    case State::EditingComment:
        p.timeStamp->Owner().SetActive(false);
        p.resolveButton->SetInteractable(false);
        SetReplyMenusInteractable(false);
        p.comment->Owner().SetActive(false);
        p.menuButton->SetInteractable(false);
        p.commentContainer->Owner().SetActive(true);
        p.cancel->SetInteractable(true);
        p.buttonRow->Owner().SetActive(true);
        p.counter->Owner().SetActive(true);
        PlaceFooter(p.commentEdit.Get());
        texts("Save", "Write a comment...");
        ApplySendRule();
        break;
    case State::ReadyToEditReply:
    case State::EditingReply: {
        p.timeStamp->Owner().SetActive(true);
        p.resolveButton->SetInteractable(false);
        SetReplyMenusInteractable(false);
        p.menuButton->SetInteractable(false);
        p.comment->Owner().SetActive(true);
        p.commentContainer->Owner().SetActive(true);
        p.cancel->SetInteractable(true);
        p.buttonRow->Owner().SetActive(true);
        p.counter->Owner().SetActive(true);
        // The row can be null when no reply is selected or its row is gone. No note is placed
        // then, and IsSendEnabled refuses once the comment itself can't be found.
        SceneObject* row = m_SelectedReply ? ReplyRow(*m_SelectedReply) : nullptr;
        if (row) {
            // The note sits inside the row, so the row has to be active for the note to show.
            row->SetActive(true);
            row->FindDescendant("Time")->SetActive(false);
            row->FindDescendant("Text")->SetActive(false);
            SceneObject& edit = *row->FindDescendant("Edit");
            edit.SetActive(true);
            PlaceFooter(&edit);
        }
        texts("Save", "Write a reply...");
        ApplySendRule();
        break;
    }
    case State::ReadOnly:
        // The hidden footer is all that ReadOnly adds to Resolved; the rest is shared through the
        // fallthrough.
        p.footer->SetActive(false);
        [[fallthrough]];
    case State::Resolved:
        p.commentContainer->Owner().SetActive(true);
        p.timeStamp->Owner().SetActive(true);
        p.comment->Owner().SetActive(true);
        p.menuButton->SetInteractable(true);
        PlaceFooter(nullptr);
        break;
    default:
        throw std::out_of_range("state");
    }
    // The two new-comment states hide the read-only notice themselves, so they are left out here.
    if (state != State::NewComment && state != State::NewCommentWriting)
        p.readOnly->Owner().SetActive(m_IsReadOnly);
}

void AnnotationPanelUIController::PlaceFooter(SceneObject* editRoot) {
    // The line stays at the foot of the panel; the text being edited gives its place to a note that says so.
    m_Parts->commentEdit->SetActive(editRoot == m_Parts->commentEdit.Get());
}

void AnnotationPanelUIController::SetReplyMenusInteractable(bool interactable) {
    for (SceneObject& row : m_Parts->replies->Owner().Children()) {
        // Rows without a "Menu" descendant are skipped.
        if (SceneObject* menu = row.FindDescendant("Menu"))
            menu->Get<Button>().SetInteractable(interactable);
    }
}

// The stored text that an edit is measured against. It is empty when the selected reply no longer
// exists.
std::string AnnotationPanelUIController::EditedText() const {
    if (m_CurrentState == State::ReadyToEditReply || m_CurrentState == State::EditingReply) {
        const TopicComment* reply = m_SelectedReply ? FindComment(*m_SelectedReply) : nullptr;
        return reply ? reply->Comment : "";
    }
    return m_CommentText;
}

// Besides the text, this checks the optionals that Send dereferences for the same state, so a
// change to one needs the matching change in the other. An open menu or a pending confirmation is
// not considered here, but in ApplySendRule.
bool AnnotationPanelUIController::IsSendEnabled() const {
    const std::string& text = m_Parts->input->Text();
    if (IsBlank(text) || text.size() > k_MaxCharacters || m_IsReadOnly)
        return false;
    switch (m_CurrentState) {
    case State::NewComment:
    case State::NewCommentWriting:
        return m_NewTopic.has_value();
    case State::ReadyToReply:
    case State::Replying:
        // Never a reply without the topic's id.
        return m_TopicId.has_value() && FindTopic() != nullptr;
    case State::ReadyToEditComment:
    case State::EditingComment:
        // With the stored text "Hi" and "Hi" in the input, Save is off until ForceDirty(true)
        // turns it on. Blank text has already been refused above, moved marker or not.
        return m_CommentId.has_value() && (text != m_CommentText || m_ForceDirty);
    case State::ReadyToEditReply:
    case State::EditingReply:
        return m_SelectedReply && FindComment(*m_SelectedReply) && text != EditedText();
    default:
        return false;
    }
}

// Call this after a change to the text, state, menu, confirmation or dirty flag, since the button
// keeps its last setting until then.
void AnnotationPanelUIController::ApplySendRule() {
    Parts& p = *m_Parts;
    p.send->SetInteractable(IsSendEnabled() && m_Flyout == Flyout::None && !m_Confirming);
    if (p.counter->Owner().IsActive())
        p.counter->SetText(fmt::format("{}/{}", DecodeUtf8(p.input->Text()).size(), k_MaxCharacters));
}

void AnnotationPanelUIController::OnTextChanged() {
    Parts& p = *m_Parts;
    if (m_CurrentState == State::ReadyToReply || m_CurrentState == State::Replying)
        p.buttonRow->Owner().SetActive(true);
    ApplySendRule();
}

void AnnotationPanelUIController::SetNavigationMove(bool enabled) {
    // Not from inside the store's own dispatch, which refuses a nested one.
    GetScene().Defer(*this, [enabled] {
        // Read when the deferred call runs, so that only moveEnabled changes and newer values of
        // the other fields are kept. An unchanged flag causes no dispatch.
        NavigationState state = UIStateManager::current().stateData().navigationState;
        if (state.moveEnabled == enabled)
            return;
        state.moveEnabled = enabled;
        Dispatcher::Dispatch(ActionTypes::SetNavigationState, state);
    });
}

void AnnotationPanelUIController::OnInputSelected() {
    Parts& p = *m_Parts;
    p.counter->Owner().SetActive(true);
    ApplySendRule();
    SetNavigationMove(false);
    // A state that is already a writing one stays as it is, so returning to a draft changes
    // nothing.
    switch (m_CurrentState) {
    case State::NewComment:
        SetState(State::NewCommentWriting);
        break;
    case State::ReadyToReply:
        SetState(State::Replying);
        break;
    case State::ReadyToEditComment:
        SetState(State::EditingComment);
        break;
    case State::ReadyToEditReply:
        SetState(State::EditingReply);
        break;
    default:
        break;
    }
}

// Falls back to the ready state only when no draft would be left behind. Replying with "ok" typed
// stays Replying, while an empty line returns to ReadyToReply, which enables resolve and the menus
// again.
void AnnotationPanelUIController::OnInputDeselected() {
    Parts& p = *m_Parts;
    SetNavigationMove(true);
    const std::string& text = p.input->Text();
    switch (m_CurrentState) {
    case State::NewCommentWriting:
    case State::Replying:
        if (text.empty()) {
            SetState(m_CurrentState == State::Replying ? State::ReadyToReply : State::NewComment);
            p.counter->Owner().SetActive(false);
        }
        break;
    case State::EditingComment:
    case State::EditingReply:
        // An edit with unchanged text counts as not started: with "Hi" stored and "Hi" in the
        // input, EditingComment becomes ReadyToEditComment.
        if (text.empty() || text == EditedText())
            SetState(m_CurrentState == State::EditingComment ? State::ReadyToEditComment : State::ReadyToEditReply);
        break;
    default:
        break;
    }
}

void AnnotationPanelUIController::Send() {
    Parts& p = *m_Parts;
    // A copy, because the input is emptied below while the text is still needed for the label and
    // the error callback.
    const std::string text = p.input->Text();
    // The callbacks can run after the panel is gone, so they test this handle before using it.
    Handle<AnnotationPanelUIController> self(*this);
    switch (m_CurrentState) {
    case State::NewComment:
    case State::NewCommentWriting: {
        Dispatcher::Dispatch(ActionTypes::ClearStatus);
        // Raised before the request is built, so a handler that calls MoveNewTopic still changes
        // the placement that is sent.
        onComment.Raise(text);
        // The topic's id is known once the service answers; the feed brings the topic itself.
        Dispatcher::Dispatch(ActionTypes::CreateAnnotationsTopic,
                             CreateAnnotationTopicData{
                                 .Title = "New Topic!",
                                 .InitialComment = text,
                                 .Placement = *m_NewTopic,
                                 .OnCompleted =
                                     [self](const TopicPtr& topic, const TopicCommentPtr&) {
                                         if (!self || !topic)
                                             return;
                                         self->topicCreated.Raise(topic);
                                         // Perhaps inside the action that sent the request: the selection
                                         // follows a frame later.
                                         Later(*self, [topic] {
                                             // The options are read again in the deferred call, so
                                             // only the selected topic is replaced in the current
                                             // data.
                                             AnnotationUIData data =
                                                 UIStateManager::current().externalToolStateData().annotationUIData;
                                             data.selectedTopic = topic->Id;
                                             Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
                                         });
                                     },
                                 .OnError =
                                     [self, text] {
                                         if (!self)
                                             return;
                                         WarnOnError (*self)();
                                         // Back to writing the first comment, which is still there, when it is
                                         // still being made.
                                         if (!self->m_NewTopic)
                                             return;
                                         // The text goes back before SetState, whose send rule
                                         // reads it. m_NewTopic still holds the placement, so Send
                                         // can be pressed again for the same place.
                                         self->m_Parts->input->SetTextSilently(text);
                                         self->m_Parts->comment->SetText("");
                                         self->SetState(State::NewComment);
                                     }});
        p.input->SetTextSilently("");
        // The comment stands as sent until the topic arrives; nothing can be replied to before.
        p.comment->SetText(text);
        // m_NewTopic stays set while the answer is awaited, and the error callback relies on that
        // to tell a pending topic from one given up.
        SetState(State::ReadyToReply);
        p.comment->Owner().SetActive(true);
        p.commentContainer->Owner().SetActive(true);
        return;
    }
    case State::ReadyToReply:
    case State::Replying:
        // Nothing is drawn for the new reply here, unlike the edits below, which update their
        // labels at once.
        Dispatcher::Dispatch(
            ActionTypes::CreateAnnotationsComment,
            CreateAnnotationCommentData{.TopicId = *m_TopicId, .Comment = text, .OnError = WarnOnError(*this)});
        break;
    case State::ReadyToEditComment:
    case State::EditingComment:
        onComment.Raise(text);
        // A marker that was only moved gets here with its text unchanged: onComment has been
        // raised for the place, and no edit request is sent.
        if (text != m_CommentText && m_CommentId) {
            Dispatcher::Dispatch(
                ActionTypes::EditAnnotationsComment,
                EditAnnotationCommentData{.CommentId = *m_CommentId, .Comment = text, .OnError = WarnOnError(*this)});
            p.comment->SetText(text);
        }
        p.counter->Owner().SetActive(false);
        m_ForceDirty = false;
        EndMove();
        break;
    case State::ReadyToEditReply:
    case State::EditingReply:
        Dispatcher::Dispatch(
            ActionTypes::EditAnnotationsComment,
            EditAnnotationCommentData{.CommentId = *m_SelectedReply, .Comment = text, .OnError = WarnOnError(*this)});
        // The row is looked up while m_SelectedReply is still set, and may be missing, in which
        // case only the request goes out.
        if (SceneObject* row = ReplyRow(*m_SelectedReply)) {
            row->FindDescendant("Text")->Get<Label>().SetText(text);
            EndReplyEdit(*row);
        }
        m_SelectedReply.reset();
        p.counter->Owner().SetActive(false);
        break;
    default:
        return;
    }
    // The input is emptied first because SetState reads it: leftover text would keep the buttons
    // visible in ReadyToReply.
    p.input->SetTextSilently("");
    SetState(State::ReadyToReply);
}

void AnnotationPanelUIController::Cancel() {
    Parts& p = *m_Parts;
    // A draft lives only in the input, so emptying it is enough to drop an edit; the comment's
    // label still has its old text.
    p.input->SetTextSilently("");
    p.counter->Owner().SetActive(false);
    switch (m_CurrentState) {
    case State::NewComment:
    case State::NewCommentWriting:
        EndNewTopic();
        return;
    case State::Replying:
        SetState(State::ReadyToReply);
        break;
    case State::ReadyToEditComment:
    case State::EditingComment:
        m_ForceDirty = false;
        // The state changes before EndMove raises its event, so IsMoving() is already false for
        // the handlers.
        SetState(State::ReadyToReply);
        EndMove();
        Dispatcher::Dispatch(ActionTypes::ClearStatus);
        break;
    case State::ReadyToEditReply:
    case State::EditingReply:
        // The row has to be restored before the selection is cleared, as the id is the only way to
        // find it.
        if (SceneObject* row = m_SelectedReply ? ReplyRow(*m_SelectedReply) : nullptr)
            EndReplyEdit(*row);
        m_SelectedReply.reset();
        SetState(State::ReadyToReply);
        break;
    default:
        break;
    }
}

void AnnotationPanelUIController::BeginNewTopic(AnnotationPlacement placement) {
    Close();
    m_NewTopic = std::move(placement);
    // Taken afresh from the store for each new topic, since IsSendEnabled refuses while it is set.
    m_IsReadOnly = UIStateManager::current().annotationData().isReadOnly;
    Open(true);
}

void AnnotationPanelUIController::MoveNewTopic(AnnotationPlacement placement) {
    // Ignored when no topic is being made, so a late move can't start one.
    if (m_NewTopic)
        m_NewTopic = std::move(placement);
}

void AnnotationPanelUIController::EndNewTopic() {
    if (!m_NewTopic)
        return;
    // Cleared before Close and the event, so a nested call returns at the check above and
    // newTopicEnded is raised once.
    m_NewTopic.reset();
    // Without a topic id there is nothing to show and the panel closes; with one it stays open on
    // that topic.
    if (!m_TopicId)
        Close();
    newTopicEnded.Raise();
}

void AnnotationPanelUIController::EndMove() {
    m_ForceDirty = false;
    moveEnded.Raise();
}

void AnnotationPanelUIController::ForceDirty(bool dirty) {
    m_ForceDirty = dirty;
    // Needed because no text change follows a marker move to refresh the send button.
    ApplySendRule();
}

} // namespace Quarn

/*
 * Shows one flyout, shared by the topic's menu and the replies' menus, and carries out the item
 * that was picked. `m_Flyout` tells whose menu is open and `m_SelectedReply` which reply it
 * belongs to; the toggles close any open menu before `OpenFlyout` fills it and blocks the panel's
 * other controls. `CloseFlyout` resets `m_Flyout` but keeps `m_SelectedReply`, so an action has to
 * read the kind before it closes the menu. Requests go out through the dispatcher, and their
 * callbacks reach the panel through a handle, since it may be gone by then.
 */
#include "annotations/ui/AnnotationPanelParts.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/WidgetSystem.h"

// The topic's menu and a reply's menu, and what their items do: edit, delete, go to view, resolve and re-open.

namespace Quarn {
namespace {

// How far across the menu the point under the button falls, as a share of the width from the left.
// In a menu 190 wide, 0.73 puts about 139 to the left of that point and 51 to the right.
constexpr float k_CommentMenuPivotX = 0.73f;
constexpr float k_ReplyMenuPivotX = 0.63f;

/// Resolves or re-opens a topic, and says so once the service agrees, if the panel still exists.
template <class StageData, class Id>
void SendStage(Component& panel, ActionTypes action, Id topicId, const char* done) {
    // The answer can come after the panel is gone, so the callback holds a handle. `done` is kept
    // as a bare pointer and must outlive the request, as the string literals passed here do.
    Handle<Component> self(panel);
    Dispatcher::Dispatch(action, StageData{.TopicId = topicId,
                                           .OnCompleted =
                                               [self, done](const TopicPtr&) {
                                                   // This check allows the dereference; `Later` checks
                                                   // again, as the panel can still go before the next
                                                   // frame.
                                                   if (self)
                                                       AnnotationPanel::Later(*self, [done] {
                                                           Dispatcher::Dispatch(ActionTypes::SetStatusWithType,
                                                                                StatusMessageData{.text = done});
                                                       });
                                               },
                                           .OnError = AnnotationPanel::WarnOnError(panel)});
}

} // namespace

using AnnotationPanel::WarnOnError;
using State = AnnotationPanelUIController::State;

bool AnnotationPanelUIController::IsFlyoutOpen() const {
    return m_Flyout != Flyout::None;
}

void AnnotationPanelUIController::ClearSelection() {
    // A copy, changed and sent back whole, so that the other tool options stay as they are.
    AnnotationUIData data = UIStateManager::current().externalToolStateData().annotationUIData;
    if (!data.selectedTopic)
        return;
    data.selectedTopic.reset();
    Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
}

void AnnotationPanelUIController::Resolve() {
    // Sent before `Close`, which clears `m_TopicId`. The panel does not wait for the answer; the
    // message follows once the request completes.
    if (m_TopicId)
        SendStage<ResolveAnnotationTopicData>(*this, ActionTypes::ResolveAnnotationsTopic, *m_TopicId,
                                              "Comment resolved.");
    Close();
    ClearSelection();
}

void AnnotationPanelUIController::Reopen() {
    if (!m_TopicId)
        return;
    SendStage<UnresolveAnnotationTopicData>(*this, ActionTypes::UnresolveAnnotationsTopic, *m_TopicId,
                                            "Comment re-opened.");
    Close();
    ClearSelection();
}

// Expects that no menu is open, as both toggles see to by calling `CloseFlyout` first.
// `CloseFlyout` also undoes the greying and the blocking done here.
void AnnotationPanelUIController::OpenFlyout(Flyout kind, Button& under) {
    Parts& p = *m_Parts;
    m_Flyout = kind;
    const bool walk = UIStateManager::current().walkStateData().walkEnabled;
    p.flyout->Owner().SetActive(true);
    if (kind == Flyout::Comment) {
        // Edit needs an unresolved topic and Re-open a resolved one, so the two are never shown
        // together.
        p.flyoutEdit->Owner().SetActive(m_IsUserComment && !m_IsResolved && !m_IsReadOnly);
        // Greying changes only the caption's colour. The item can still be pressed, and `Edit`
        // then says which mode to leave.
        p.Grey(*p.flyoutEdit, walk || m_VRMode);
        p.flyoutDelete->Owner().SetActive(m_IsUserComment && !m_IsReadOnly);
        p.flyoutGoToView->Owner().SetActive(true);
        p.Grey(*p.flyoutGoToView, walk);
        p.flyoutReopen->Owner().SetActive(m_IsUserComment && m_IsResolved && !m_IsReadOnly);
    } else {
        // No ownership check is needed here: `UpdateReplies` shows a reply's menu button only on
        // the user's own replies in an unresolved topic that is not read-only.
        p.flyoutEdit->Owner().SetActive(true);
        p.Grey(*p.flyoutEdit, false);
        p.flyoutDelete->Owner().SetActive(true);
        p.flyoutGoToView->Owner().SetActive(false);
        p.flyoutReopen->Owner().SetActive(false);
    }
    // Under the menu button, half its width to the left.
    const Rect button = under.GetWidget().ScreenRect();
    Widget& flyout = *p.flyout;
    flyout.SetPivot(Vec2(kind == Flyout::Comment ? k_CommentMenuPivotX : k_ReplyMenuPivotX, 1));
    flyout.SetScreenPosition(Vec2(button.Center().x - button.Size().x / 2, button.min.y));
    if (const Widget* layer = flyout.Parent()) {
        const Rect bounds = layer->ScreenRect();
        const Rect rect = flyout.ScreenRect();
        // The first term pushes right or up when the menu sticks out at the left or bottom, the
        // second left or down at the right or top. A menu 10 past the right edge gets -10; one
        // that fits gets 0.
        const Vec2 shift = glm::max(bounds.min - rect.min, Vec2(0)) + glm::min(bounds.max - rect.max, Vec2(0));
        flyout.SetScreenPosition(flyout.ScreenPosition() + shift);
    }
    p.send->SetInteractable(false);
    p.cancel->SetInteractable(false);
    p.input->SetInteractable(false);
    p.resolveButton->SetInteractable(false);
    SetReplyMenusInteractable(false);
    // The topic's own menu button stays usable under its own menu, where a second press closes it,
    // but not under a reply's.
    if (kind == Flyout::Reply)
        p.menuButton->SetInteractable(false);
    else
        p.menuButton->SetOn(true);
    // Comes last because `SetReplyMenusInteractable(false)` has just blocked this button too when
    // it belongs to a reply. It must stay usable so that a second press can close the menu.
    under.SetInteractable(true);
    under.SetOn(true);
}

void AnnotationPanelUIController::CloseFlyout() {
    Parts& p = *m_Parts;
    // The menu is a window of its own and can be gone before the panel is.
    if (!p.flyout)
        return;
    // Also called with no menu open, by `Open`, `Close` and the toggles; the state is then not
    // entered again at the end.
    const bool wasOpen = m_Flyout != Flyout::None;
    m_Flyout = Flyout::None;
    // A menu item that goes with its menu must not keep the focus, or the next press would only take it away.
    if (const Control* selected = Widgets().Selected(); selected && selected->Owner().IsWithin(p.flyout->Owner()))
        Widgets().Select(nullptr);
    p.flyout->Owner().SetActive(false);
    p.input->SetInteractable(true);
    p.menuButton->SetInteractable(true);
    p.menuButton->SetOn(false);
    SetReplyMenusInteractable(true);
    for (SceneObject& row : p.replies->Owner().Children()) {
        if (SceneObject* menu = row.FindDescendant("Menu"))
            menu->Get<Button>().SetOn(false);
    }
    // Gives the captions their own colours back, so that the next menu starts from them.
    p.Grey(*p.flyoutEdit, false);
    p.Grey(*p.flyoutGoToView, false);
    if (wasOpen)
        SetState(m_CurrentState);
}

void AnnotationPanelUIController::ToggleCommentMenu() {
    if (m_Flyout == Flyout::Comment)
        return CloseFlyout();
    CloseFlyout();
    OpenFlyout(Flyout::Comment, *m_Parts->menuButton);
}

void AnnotationPanelUIController::ToggleReplyMenu(std::int64_t commentId) {
    // A second press on the same reply closes its menu; a press on another reply closes this one
    // and opens the other.
    if (m_Flyout == Flyout::Reply && m_SelectedReply == commentId) {
        m_SelectedReply.reset();
        return CloseFlyout();
    }
    CloseFlyout();
    // The reply may have been removed since its button was made, and then the old menu is closed
    // and none opens.
    SceneObject* row = ReplyRow(commentId);
    if (!row)
        return;
    m_SelectedReply = commentId;
    OpenFlyout(Flyout::Reply, row->FindDescendant("Menu")->Get<Button>());
}

void AnnotationPanelUIController::Edit() {
    const UIStateManager& store = UIStateManager::current();
    // The greyed item still leads here. With both modes on, the message names VR.
    if (store.walkStateData().walkEnabled || m_VRMode) {
        Dispatcher::Dispatch(ActionTypes::SetStatusInstructionMode, false);
        Dispatcher::Dispatch(ActionTypes::SetStatusMessage,
                             std::string(m_VRMode ? "Exit VR mode to enable Edit." : "Exit walk mode to enable Edit."));
        return;
    }
    Parts& p = *m_Parts;
    // Worked out before `CloseFlyout`, which resets `m_Flyout` and would make each edit look like
    // one of the topic.
    const bool reply = m_Flyout == Flyout::Reply && m_SelectedReply;
    CloseFlyout();
    // The comment may have gone while the menu was open, which leaves nothing to edit.
    if (reply ? !FindComment(*m_SelectedReply) : !m_CommentId)
        return;
    // A reply, like the first comment, is edited seen from the topic's view.
    AnnotationUIData data = store.externalToolStateData().annotationUIData;
    data.SetGotoViewTopic(m_TopicId);
    Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
    if (reply) {
        // Looked up again, because the dispatch above can lead to a refresh that drops the reply
        // and clears `m_SelectedReply`.
        const TopicComment* comment = m_SelectedReply ? FindComment(*m_SelectedReply) : nullptr;
        if (!comment)
            return;
        p.input->SetTextSilently(comment->Comment);
        SetState(State::ReadyToEditReply);
        return;
    }
    p.menuButton->SetInteractable(false);
    p.input->SetTextSilently(m_CommentText);
    SetState(State::ReadyToEditComment);
    Dispatcher::Dispatch(ActionTypes::SetStatusWithType,
                         StatusMessageData{.type = StatusMessageType::Instruction,
                                           .text = "Camera aligned with comment's camera view."});
    // Raised last, when the panel is already in its editing state.
    onEdit.Raise();
}

void AnnotationPanelUIController::AskToDelete() {
    Parts& p = *m_Parts;
    const bool reply = m_Flyout == Flyout::Reply && m_SelectedReply;
    // An id left from an earlier reply menu would make `AnswerDeletion` delete that reply instead
    // of the topic.
    if (!reply)
        m_SelectedReply.reset();
    p.confirmationText->SetText(reply ? "Are you sure you want to delete your reply?"
                                      : "Are you sure you want to delete the comment thread?");
    p.confirmation->Owner().SetActive(true);
    CloseFlyout();
    // Closing the menu enters the current state again, so the flag is set afterwards and the send
    // rule applied once more with the question open.
    m_Confirming = true;
    ApplySendRule();
}

void AnnotationPanelUIController::AnswerDeletion(bool yes) {
    Parts& p = *m_Parts;
    // Takes the id and clears it in one step, so that a later answer cannot act on the same reply.
    // `Refresh` also comes here, with `false`, when the reply in question has vanished.
    const auto reply = std::exchange(m_SelectedReply, std::nullopt);
    m_Confirming = false;
    p.confirmation->Owner().SetActive(false);
    const auto onError = WarnOnError(*this);
    if (yes && reply) {
        Dispatcher::Dispatch(ActionTypes::DeleteAnnotationsComment,
                             DeleteAnnotationCommentData{.CommentId = *reply, .OnError = onError});
    } else if (yes && m_TopicId) {
        // The topic's id is used before `Close` clears it.
        Dispatcher::Dispatch(ActionTypes::DeleteAnnotationsTopic,
                             DeleteAnnotationTopicData{.TopicId = *m_TopicId, .OnError = onError});
        Close();
        onDelete.Raise();
        ClearSelection();
        return;
    }
    // Reached after a "no" and after deleting a reply, where the panel stays open. Read-only takes
    // precedence over resolved.
    p.input->SetTextSilently("");
    SetState(m_IsReadOnly ? State::ReadOnly : m_IsResolved ? State::Resolved : State::ReadyToReply);
}

void AnnotationPanelUIController::GoToView() {
    const UIStateManager& store = UIStateManager::current();
    if (store.walkStateData().walkEnabled) {
        Dispatcher::Dispatch(ActionTypes::SetStatusInstructionMode, false);
        Dispatcher::Dispatch(ActionTypes::SetStatusMessage, std::string("Exit walk mode to enable \"Go to View\"."));
    } else if (m_TopicId) {
        AnnotationUIData data = store.externalToolStateData().annotationUIData;
        data.SetGotoViewTopic(m_TopicId);
        Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
    }
    // Closes the menu in walk mode too, unlike `Edit`, which leaves it open there.
    CloseFlyout();
}

} // namespace Quarn

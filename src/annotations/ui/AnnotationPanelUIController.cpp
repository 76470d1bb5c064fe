#include "annotations/ui/AnnotationPanelUIController.h"

#include "app/shell/layout/ShellLayout.h"
#include "app/shell/layout/ShellPlaces.h"
#include "app/shell/utilities/UIUtils.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "core/ConcurrentQueue.h"
#include "core/Text.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/TextField.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace Quarn {
namespace {

using namespace Ui;
using State = AnnotationPanelUIController::State;

constexpr float k_PanelWidth = 340;
constexpr float k_FlyoutWidth = 190;
constexpr float k_CommentMenuPivotX = 0.73f;
constexpr float k_ReplyMenuPivotX = 0.63f;
constexpr float k_VRMargin = 96;

/// The name up to its first space; a one-word name is shown whole.
std::string FirstName(const std::optional<Author>& author) {
    if (!author || author->FullName.empty())
        return "N/A";
    return author->FullName.substr(0, author->FullName.find(' '));
}

Element EditNote() {
    return Column({Caption("Editing in the line below").Tint(GetTheme().accent)}).Named("Edit").Hidden();
}

Element ReplyRowOf(const TopicComment& comment) {
    const Theme& theme = GetTheme();
    return Column(
               {Row({Caption(FirstName(comment.Author)).Named("Name").Weight(FontWeight::Medium),
                     Caption().Named("Time").Tint(theme.textMuted), Spacer(), IconButton("Menu", "more_vert").Hidden()})
                    .Named("Header")
                    .Gap(theme.grid),
                Paragraph(comment.Comment).Named("Text"), EditNote()})
        .Named("Reply " + std::to_string(comment.Id))
        .Gap(theme.grid / 2);
}

void Later(Component& owner, std::function<void()> action) {
    // At the start of the next frame, if the panel still exists.
    owner.GetScene().MainThread()->Push([self = Handle<Component>(owner), action = std::move(action)] {
        if (self)
            action();
    });
}

void Warn() {
    Dispatcher::Dispatch(
        ActionTypes::SetStatusWithType,
        StatusMessageData{.type = StatusMessageType::Warning, .text = AnnotationPanelUIController::k_ErrorText});
}

/// Resolves or re-opens a topic, and says so once the service agrees, if the panel still exists.
template <class StageData, class Id>
void SendStage(Component& panel, ActionTypes action, Id topicId, const char* done) {
    Handle<Component> self(panel);
    Dispatcher::Dispatch(action, StageData{.TopicId = topicId,
                                           .OnCompleted =
                                               [self, done](const TopicPtr&) {
                                                   if (self)
                                                       Later(*self, [done] {
                                                           Dispatcher::Dispatch(ActionTypes::SetStatusWithType,
                                                                                StatusMessageData{.text = done});
                                                       });
                                               },
                                           .OnError =
                                               [self] {
                                                   if (self)
                                                       Later(*self, Warn);
                                               }});
}

} // namespace

struct AnnotationPanelUIController::Parts {
    Handle<Label> userName;
    Handle<Label> timeStamp;
    Handle<Button> resolveButton;
    Handle<Button> menuButton;
    Handle<Widget> commentContainer;
    Handle<Label> comment;
    Handle<SceneObject> commentEdit;
    Handle<Widget> replies;
    Handle<Button> moreReplies;
    Handle<SceneObject> footer;
    Handle<TextField> input;
    Handle<Label> counter;
    Handle<Widget> buttonRow;
    Handle<Button> send;
    Handle<Button> cancel;
    Handle<Widget> readOnly;
    Handle<Widget> confirmation;
    Handle<Label> confirmationText;
    Handle<Widget> flyout;
    Handle<Button> flyoutEdit;
    Handle<Button> flyoutDelete;
    Handle<Button> flyoutGoToView;
    Handle<Button> flyoutReopen;
    /// Greyed buttons keep their look here until they are un-greyed.
    std::map<const Button*, Color> greyed;

    void Grey(Button& button, bool grey) {
        Label* caption = button.Caption();
        if (!caption)
            return;
        const auto found = greyed.find(&button);
        if (grey && found == greyed.end()) {
            greyed[&button] = caption->GetColor();
            caption->SetColor(GetTheme().textMuted);
        } else if (!grey && found != greyed.end()) {
            caption->SetColor(found->second);
            greyed.erase(found);
        }
    }
};

AnnotationPanelUIController& AnnotationPanelUIController::Build(ShellLayout& shell,
                                                                std::shared_ptr<ITimeSource> clock) {
    const Theme& theme = GetTheme();
    Element panel =
        Panel("Topic Panel",
              {Row({Body().Named("Name").Weight(FontWeight::Medium), Caption().Named("Time").Tint(theme.textMuted),
                    Spacer(), IconButton("Resolve", "check_circle"), IconButton("Menu", "more_vert")})
                   .Named("Topic Header")
                   .Gap(theme.grid),
               Column({Paragraph().Named("Comment"), EditNote()}).Named("Comment Container"),
               TextButton("More Replies", "", ButtonKind::Quiet).Hidden(), Column().Named("Replies").Gap(theme.grid),
               Paragraph(k_ReadOnlyText).Named("Read Only").Tint(theme.textMuted).Hidden(),
               Column({Column({Field("Input", "Write a reply..."),
                               Row({Caption().Named("Counter").Tint(theme.textMuted).Hidden(), Spacer(),
                                    TextButton("Cancel", "Cancel", ButtonKind::Quiet), TextButton("Send", "Reply")})
                                   .Named("Buttons")
                                   .Gap(theme.grid)})
                           .Named("Footer")
                           .Gap(theme.grid)})
                   .Named("Footer Slot"),
               Column({Body().Named("Question"), Row({Spacer(), TextButton("No", "Cancel", ButtonKind::Quiet),
                                                      TextButton("Yes", "Yes", ButtonKind::Danger)})
                                                     .Named("Answers")})
                   .Named("Confirmation")
                   .Gap(theme.grid)
                   .Hidden()})
            .Width(k_PanelWidth)
            .Gap(theme.grid)
            .Hidden()
            .With<AnnotationPanelUIController>(std::move(clock));
    auto& controller =
        shell.AddWindow(ShellLayer::Dialogs, DialogPlace::Free, panel).Owner().Get<AnnotationPanelUIController>();
    Widget& flyout =
        shell.AddWindow(ShellLayer::Dialogs, DialogPlace::Free,
                        Panel("Topic Menu", {MenuItem("Edit", "Edit", "edit"), MenuItem("Delete", "Delete", "delete"),
                                             MenuItem("Go To View", "Go to View", "videocam"),
                                             MenuItem("Re-open", "Re-open", "replay")})
                            .Width(k_FlyoutWidth)
                            .Hidden());
    controller.AttachFlyout(flyout);
    return controller;
}

AnnotationPanelUIController::AnnotationPanelUIController(std::shared_ptr<ITimeSource> clock)
    : m_Clock(std::move(clock)), m_Parts(std::make_unique<Parts>()) {
    SceneObject& object = Owner();
    const auto find = [&](std::string_view path) {
        SceneObject* found = &object;
        for (const std::string_view part : Split(path, '/'))
            found = found->FindDescendant(part);
        return found;
    };
    Parts& p = *m_Parts;
    p.userName = find("Topic Header/Name")->Get<Label>();
    p.timeStamp = find("Topic Header/Time")->Get<Label>();
    p.resolveButton = find("Topic Header/Resolve")->Get<Button>();
    p.menuButton = find("Topic Header/Menu")->Get<Button>();
    p.commentContainer = find("Comment Container")->Get<Widget>();
    p.comment = find("Comment Container/Comment")->Get<Label>();
    p.commentEdit = *find("Comment Container/Edit");
    p.replies = find("Replies")->Get<Widget>();
    p.moreReplies = find("More Replies")->Get<Button>();
    p.footer = *find("Footer Slot/Footer");
    p.input = find("Footer/Input")->Get<TextField>();
    p.counter = find("Footer/Buttons/Counter")->Get<Label>();
    p.buttonRow = find("Footer/Buttons")->Get<Widget>();
    p.send = find("Footer/Buttons/Send")->Get<Button>();
    p.cancel = find("Footer/Buttons/Cancel")->Get<Button>();
    p.readOnly = find("Read Only")->Get<Widget>();
    p.confirmation = find("Confirmation")->Get<Widget>();
    p.confirmationText = find("Confirmation/Question")->Get<Label>();
    p.input->SetLimit(k_MaxCharacters);

    m_Subscriptions += p.input->textChanged.Subscribe([this](const std::string&) { OnTextChanged(); });
    m_Subscriptions += p.input->selected.Subscribe([this] { OnInputSelected(); });
    m_Subscriptions += p.input->deselected.Subscribe([this] { OnInputDeselected(); });
    // Enter sends only what Send would.
    m_Subscriptions += p.input->submitted.Subscribe([this](const std::string&) {
        if (IsSendEnabled())
            Send();
    });
    m_Subscriptions += p.send->clicked.Subscribe([this] {
        if (IsSendEnabled())
            Send();
    });
    m_Subscriptions += p.cancel->clicked.Subscribe([this] { Cancel(); });
    m_Subscriptions += p.resolveButton->clicked.Subscribe([this] { Resolve(); });
    m_Subscriptions += p.menuButton->clicked.Subscribe([this] { ToggleCommentMenu(); });
    m_Subscriptions += p.moreReplies->clicked.Subscribe([this] {
        m_Parts->moreReplies->Owner().SetActive(false);
        m_MoreRepliesPressed = true;
        Refresh();
    });
    m_Subscriptions +=
        find("Confirmation/Answers/Yes")->Get<Button>().clicked.Subscribe([this] { AnswerDeletion(true); });
    m_Subscriptions +=
        find("Confirmation/Answers/No")->Get<Button>().clicked.Subscribe([this] { AnswerDeletion(false); });

    m_Subscriptions += UIStateManager::annotationDataChanged.Subscribe([this] { Refresh(); });
    m_Subscriptions += UIStateManager::externalToolChanged.Subscribe([this](const ExternalToolStateData& data) {
        const AnnotationUIData& ui = data.annotationUIData;
        const bool on = ui.toolState == AnnotationUIData::ToolState::On;
        const auto topic = on ? ui.selectedTopic : std::nullopt;
        if (m_NewTopic && (topic || !on))
            EndNewTopic();
        if (topic == m_TopicId && (topic || m_NewTopic))
            return Refresh();
        Close();
        if (topic) {
            // The flag first: opening reads it.
            m_IsReadOnly = UIStateManager::current().annotationData().isReadOnly;
            m_TopicId = topic;
            Open(false);
        }
    });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this] {
        const bool vr = UIStateManager::current().stateData().VREnable;
        if (vr != m_VRMode)
            EnableVRMode(vr);
    });
}

void AnnotationPanelUIController::AttachFlyout(Widget& flyout) {
    Parts& p = *m_Parts;
    p.flyout = flyout;
    SceneObject& root = flyout.Owner();
    p.flyoutEdit = root.FindDescendant("Edit")->Get<Button>();
    p.flyoutDelete = root.FindDescendant("Delete")->Get<Button>();
    p.flyoutGoToView = root.FindDescendant("Go To View")->Get<Button>();
    p.flyoutReopen = root.FindDescendant("Re-open")->Get<Button>();
    m_Subscriptions += p.flyoutEdit->clicked.Subscribe([this] { Edit(); });
    m_Subscriptions += p.flyoutDelete->clicked.Subscribe([this] { AskToDelete(); });
    m_Subscriptions += p.flyoutGoToView->clicked.Subscribe([this] { GoToView(); });
    m_Subscriptions += p.flyoutReopen->clicked.Subscribe([this] { Reopen(); });
}

std::string AnnotationPanelUIController::UserId() const {
    const auto& user = UIStateManager::current().sessionStateData().sessionState.user;
    return user ? user->UserId : "";
}

const Topic* AnnotationPanelUIController::FindTopic() const {
    if (!m_TopicId)
        return nullptr;
    for (const TopicPtr& topic : UIStateManager::current().annotationData().topics) {
        if (topic->Id == *m_TopicId)
            return topic.get();
    }
    return nullptr;
}

const TopicComment* AnnotationPanelUIController::FindComment(std::int64_t id) const {
    for (const TopicCommentPtr& comment : UIStateManager::current().annotationData().comments) {
        if (comment->Id == id)
            return comment.get();
    }
    return nullptr;
}

SceneObject* AnnotationPanelUIController::ReplyRow(std::int64_t commentId) const {
    const std::string name = "Reply " + std::to_string(commentId);
    for (SceneObject& row : m_Parts->replies->Owner().Children()) {
        if (row.Name() == name)
            return &row;
    }
    return nullptr;
}

bool AnnotationPanelUIController::IsFlyoutOpen() const {
    return m_Flyout != Flyout::None;
}

void AnnotationPanelUIController::Open(bool isNewTopic) {
    Parts& p = *m_Parts;
    Owner().SetActive(true);
    CloseFlyout();
    m_MoreRepliesPressed = false;
    if (m_IsReadOnly) {
        Refresh();
        SetState(State::ReadOnly);
        return;
    }
    if (isNewTopic) {
        const auto& session = UIStateManager::current().sessionStateData().sessionState;
        const std::string name = session.user ? session.user->DisplayName : "";
        p.userName->SetText(name.empty() ? "N/A" : name.substr(0, name.find(' ')));
        p.footer->SetActive(true);
        p.input->SetTextSilently("");
        SetState(State::NewComment);
        return;
    }
    p.input->SetTextSilently("");
    Refresh();
    const Topic* topic = FindTopic();
    SetState(topic && topic->Stage == TopicStage::Resolved ? State::Resolved : State::ReadyToReply);
}

void AnnotationPanelUIController::Close() {
    Parts& p = *m_Parts;
    if (IsMoving())
        EndMove();
    m_CurrentState = State::ReadyToReply;
    m_TopicId.reset();
    m_CommentId.reset();
    m_SelectedReply.reset();
    CloseFlyout();
    m_Confirming = false;
    p.confirmation->Owner().SetActive(false);
    PlaceFooter(nullptr);
    m_ReplySubscriptions.Clear();
    for (SceneObject& old : p.replies->Owner().Children()) {
        old.SetName("");
        old.Destroy();
    }
    p.comment->SetText("");
    p.moreReplies->Owner().SetActive(false);
    p.input->SetTextSilently("");
    m_MoreRepliesPressed = false;
    m_IsUserComment = false;
    m_IsResolved = false;
    m_ForceDirty = false;
    // A line that had the keyboard gives the camera its moves back.
    if (p.input->HasFocus())
        SetNavigationMove(true);
    Owner().SetActive(false);
}

void AnnotationPanelUIController::Refresh() {
    const AnnotationData& data = UIStateManager::current().annotationData();
    m_IsReadOnly = data.isReadOnly;
    if (m_NewTopic)
        return;
    const Topic* topic = FindTopic();
    // A topic selected before the feed brought it waits, with its id, for its arrival.
    Owner().SetActive(m_TopicId.has_value() && topic != nullptr);
    if (!topic)
        return;
    std::vector<TopicCommentPtr> thread;
    for (const TopicCommentPtr& comment : data.comments) {
        if (comment->TopicId == topic->Id)
            thread.push_back(comment);
    }
    UpdateComment(*topic);
    UpdateReplies(std::move(thread));
    // A reply that is gone ends its edit, its menu and the question whether to delete it.
    if (m_SelectedReply && !ReplyRow(*m_SelectedReply)) {
        if (m_Flyout == Flyout::Reply)
            CloseFlyout();
        if (m_Confirming)
            AnswerDeletion(false);
        m_SelectedReply.reset();
        if (m_CurrentState == State::ReadyToEditReply || m_CurrentState == State::EditingReply) {
            m_Parts->input->SetTextSilently("");
            return SetState(State::ReadyToReply);
        }
    }
    if (m_IsReadOnly)
        return SetState(State::ReadOnly);
    if (m_IsResolved && m_CurrentState != State::Resolved)
        return SetState(State::Resolved);
    if (!m_IsResolved && m_CurrentState == State::Resolved)
        return SetState(State::ReadyToReply);
    SetState(m_CurrentState);
}

void AnnotationPanelUIController::UpdateComment(const Topic& topic) {
    Parts& p = *m_Parts;
    m_TopicId = topic.Id;
    p.userName->SetText(FirstName(topic.CreationAuthor));
    const std::string userId = UserId();
    m_IsUserComment = !userId.empty() && topic.CreationAuthor && topic.CreationAuthor->Id == userId;
    m_IsResolved = topic.Stage == TopicStage::Resolved;
    p.menuButton->Owner().SetActive(true);
    p.resolveButton->Owner().SetActive(m_IsUserComment && !m_IsResolved && !m_IsReadOnly);
    p.footer->SetActive(!m_IsResolved && !m_IsReadOnly);
    p.readOnly->Owner().SetActive(m_IsReadOnly);
    if (topic.CreationDateTicks != 0)
        p.timeStamp->SetText(UIUtils::GetTimeIntervalSinceNow(topic.CreationDate(), *m_Clock));
}

void AnnotationPanelUIController::UpdateReplies(std::vector<TopicCommentPtr> thread) {
    Parts& p = *m_Parts;
    // The rows are made again; the edit line, if it stands in one, goes back to its place first.
    PlaceFooter(nullptr);
    m_ReplySubscriptions.Clear();
    for (SceneObject& old : p.replies->Owner().Children()) {
        // Gone at the end of the frame; unnamed at once, so that the new row is the one found.
        old.SetName("");
        old.SetActive(false);
        old.Destroy();
    }
    p.moreReplies->Owner().SetActive(false);
    p.comment->SetText("");
    m_CommentId.reset();
    m_CommentText.clear();
    if (thread.empty())
        return;
    std::ranges::stable_sort(thread, {}, [](const TopicCommentPtr& comment) { return comment->DateTicks; });
    m_CommentId = thread.front()->Id;
    m_CommentText = thread.front()->Comment;
    p.comment->SetText(m_CommentText);

    const std::string userId = UserId();
    const std::size_t replies = thread.size() - 1;
    const bool showAll = replies < 2 || m_MoreRepliesPressed;
    for (std::size_t index = 1; index < thread.size(); ++index) {
        const TopicComment& comment = *thread[index];
        SceneObject& row = ReplyRowOf(comment).Build(*p.replies).Owner();
        if (comment.DateTicks != 0)
            row.FindDescendant("Time")->Get<Label>().SetText(
                UIUtils::GetTimeIntervalSinceNow(comment.Date(), *m_Clock));
        const bool own = !userId.empty() && comment.Author && comment.Author->Id == userId;
        Button& menu = row.FindDescendant("Menu")->Get<Button>();
        menu.Owner().SetActive(own && !m_IsResolved && !m_IsReadOnly);
        const std::int64_t id = comment.Id;
        m_ReplySubscriptions += menu.clicked.Subscribe([this, id] { ToggleReplyMenu(id); });
        row.SetActive(showAll || index + 1 == thread.size());
    }
    if (!showAll) {
        p.moreReplies->Owner().SetActive(true);
        p.moreReplies->SetText(replies == 2 ? "1 more reply" : fmt::format("{} more replies", replies - 1));
    }
}

void AnnotationPanelUIController::PlaceFooter(SceneObject* editRoot) {
    // The line stays at the foot of the panel; the text being edited gives its place to a note that says so.
    m_Parts->commentEdit->SetActive(editRoot == m_Parts->commentEdit.Get());
}

void AnnotationPanelUIController::SetReplyMenusInteractable(bool interactable) {
    for (SceneObject& row : m_Parts->replies->Owner().Children()) {
        if (SceneObject* menu = row.FindDescendant("Menu"))
            menu->Get<Button>().SetInteractable(interactable);
    }
}

void AnnotationPanelUIController::SetState(State state) {
    Parts& p = *m_Parts;
    const auto texts = [&](const char* send, const char* placeholder) {
        p.send->SetText(send);
        p.input->SetPlaceholder(placeholder);
    };
    const bool hasText = !p.input->Text().empty();
    m_CurrentState = state;
    switch (state) {
    case State::NewComment:
    case State::NewCommentWriting:
        p.timeStamp->Owner().SetActive(false);
        p.resolveButton->Owner().SetActive(false);
        p.menuButton->Owner().SetActive(false);
        p.commentContainer->Owner().SetActive(false);
        p.counter->Owner().SetActive(false);
        p.counter->SetText(fmt::format("0/{}", k_MaxCharacters));
        p.cancel->SetInteractable(true);
        p.buttonRow->Owner().SetActive(true);
        p.readOnly->Owner().SetActive(false);
        p.footer->SetActive(true);
        PlaceFooter(nullptr);
        texts("Comment", "Write a comment...");
        ApplySendRule(false);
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
        p.buttonRow->Owner().SetActive(state == State::Replying || hasText);
        p.counter->Owner().SetActive(state == State::Replying);
        PlaceFooter(nullptr);
        texts("Reply", "Write a reply...");
        ApplySendRule(false);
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
        ApplySendRule(true);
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
        SceneObject* row = m_SelectedReply ? ReplyRow(*m_SelectedReply) : nullptr;
        if (row) {
            row->SetActive(true);
            row->FindDescendant("Time")->SetActive(false);
            row->FindDescendant("Text")->SetActive(false);
            SceneObject& edit = *row->FindDescendant("Edit");
            edit.SetActive(true);
            PlaceFooter(&edit);
        }
        texts("Save", "Write a reply...");
        ApplySendRule(true);
        break;
    }
    case State::ReadOnly:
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
    if (state != State::NewComment && state != State::NewCommentWriting)
        p.readOnly->Owner().SetActive(m_IsReadOnly);
}

std::string AnnotationPanelUIController::EditedText() const {
    if (m_CurrentState == State::ReadyToEditReply || m_CurrentState == State::EditingReply) {
        const TopicComment* reply = m_SelectedReply ? FindComment(*m_SelectedReply) : nullptr;
        return reply ? reply->Comment : "";
    }
    return m_CommentText;
}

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
        return m_CommentId.has_value() && (text != m_CommentText || m_ForceDirty);
    case State::ReadyToEditReply:
    case State::EditingReply:
        return m_SelectedReply && FindComment(*m_SelectedReply) && text != EditedText();
    default:
        return false;
    }
}

void AnnotationPanelUIController::ApplySendRule(bool /*ruleB*/) {
    Parts& p = *m_Parts;
    p.send->SetInteractable(IsSendEnabled() && m_Flyout == Flyout::None && !m_Confirming);
    if (p.counter->Owner().IsActive())
        p.counter->SetText(fmt::format("{}/{}", DecodeUtf8(p.input->Text()).size(), k_MaxCharacters));
}

void AnnotationPanelUIController::OnTextChanged() {
    Parts& p = *m_Parts;
    if (m_CurrentState == State::ReadyToReply || m_CurrentState == State::Replying)
        p.buttonRow->Owner().SetActive(true);
    ApplySendRule(false);
}

void AnnotationPanelUIController::SetNavigationMove(bool enabled) {
    // Not from inside the store's own dispatch, which refuses a nested one.
    GetScene().Defer(*this, [enabled] {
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
    ApplySendRule(false);
    SetNavigationMove(false);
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
        if (text.empty() || text == EditedText())
            SetState(m_CurrentState == State::EditingComment ? State::ReadyToEditComment : State::ReadyToEditReply);
        break;
    default:
        break;
    }
}

void AnnotationPanelUIController::Send() {
    Parts& p = *m_Parts;
    const std::string text = p.input->Text();
    Handle<AnnotationPanelUIController> self(*this);
    switch (m_CurrentState) {
    case State::NewComment:
    case State::NewCommentWriting: {
        Dispatcher::Dispatch(ActionTypes::ClearStatus);
        onComment.Raise(text);
        // The topic's id is known once the service answers; the feed brings the topic itself.
        Dispatcher::Dispatch(
            ActionTypes::CreateAnnotationsTopic,
            CreateAnnotationTopicData{.Title = "New Topic!",
                                      .InitialComment = text,
                                      .Placement = *m_NewTopic,
                                      .OnCompleted =
                                          [self](const TopicPtr& topic, const TopicCommentPtr&) {
                                              if (!self || !topic)
                                                  return;
                                              self->topicCreated.Raise(topic);
                                              AnnotationUIData data =
                                                  UIStateManager::current().externalToolStateData().annotationUIData;
                                              data.selectedTopic = topic->Id;
                                              Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
                                          },
                                      .OnError =
                                          [self, text] {
                                              if (!self)
                                                  return;
                                              Later(*self, Warn);
                                              // Back to writing the first comment, which is still there, when it is
                                              // still being made.
                                              if (!self->m_NewTopic)
                                                  return;
                                              self->m_Parts->input->SetTextSilently(text);
                                              self->m_Parts->comment->SetText("");
                                              self->SetState(State::NewComment);
                                          }});
        p.input->SetTextSilently("");
        // The comment stands as sent until the topic arrives; nothing can be replied to before.
        p.comment->SetText(text);
        SetState(State::ReadyToReply);
        p.comment->Owner().SetActive(true);
        p.commentContainer->Owner().SetActive(true);
        return;
    }
    case State::ReadyToReply:
    case State::Replying:
        Dispatcher::Dispatch(ActionTypes::CreateAnnotationsComment,
                             CreateAnnotationCommentData{.TopicId = *m_TopicId, .Comment = text, .OnError = [self] {
                                                             if (self)
                                                                 Later(*self, Warn);
                                                         }});
        break;
    case State::ReadyToEditComment:
    case State::EditingComment:
        onComment.Raise(text);
        if (text != m_CommentText && m_CommentId) {
            Dispatcher::Dispatch(
                ActionTypes::EditAnnotationsComment,
                EditAnnotationCommentData{.CommentId = *m_CommentId, .Comment = text, .OnError = [self] {
                                              if (self)
                                                  Later(*self, Warn);
                                          }});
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
            EditAnnotationCommentData{.CommentId = *m_SelectedReply, .Comment = text, .OnError = [self] {
                                          if (self)
                                              Later(*self, Warn);
                                      }});
        if (SceneObject* row = ReplyRow(*m_SelectedReply)) {
            row->FindDescendant("Text")->Get<Label>().SetText(text);
            row->FindDescendant("Time")->SetActive(true);
            row->FindDescendant("Text")->SetActive(true);
            row->FindDescendant("Edit")->SetActive(false);
        }
        m_SelectedReply.reset();
        p.counter->Owner().SetActive(false);
        break;
    default:
        return;
    }
    p.input->SetTextSilently("");
    SetState(State::ReadyToReply);
}

void AnnotationPanelUIController::Cancel() {
    Parts& p = *m_Parts;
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
        SetState(State::ReadyToReply);
        EndMove();
        Dispatcher::Dispatch(ActionTypes::ClearStatus);
        break;
    case State::ReadyToEditReply:
    case State::EditingReply:
        if (SceneObject* row = m_SelectedReply ? ReplyRow(*m_SelectedReply) : nullptr) {
            row->FindDescendant("Time")->SetActive(true);
            row->FindDescendant("Text")->SetActive(true);
            row->FindDescendant("Edit")->SetActive(false);
        }
        m_SelectedReply.reset();
        SetState(State::ReadyToReply);
        break;
    default:
        break;
    }
}

void AnnotationPanelUIController::ClearSelection() {
    AnnotationUIData data = UIStateManager::current().externalToolStateData().annotationUIData;
    if (!data.selectedTopic)
        return;
    data.selectedTopic.reset();
    Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
}

void AnnotationPanelUIController::Resolve() {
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

void AnnotationPanelUIController::OpenFlyout(Flyout kind, Button& under) {
    Parts& p = *m_Parts;
    m_Flyout = kind;
    const bool walk = UIStateManager::current().walkStateData().walkEnabled;
    p.flyout->Owner().SetActive(true);
    if (kind == Flyout::Comment) {
        p.flyoutEdit->Owner().SetActive(m_IsUserComment && !m_IsResolved && !m_IsReadOnly);
        p.Grey(*p.flyoutEdit, walk || m_VRMode);
        p.flyoutDelete->Owner().SetActive(m_IsUserComment && !m_IsReadOnly);
        p.flyoutGoToView->Owner().SetActive(true);
        p.Grey(*p.flyoutGoToView, walk);
        p.flyoutReopen->Owner().SetActive(m_IsUserComment && m_IsResolved && !m_IsReadOnly);
    } else {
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
        const Vec2 shift = glm::max(bounds.min - rect.min, Vec2(0)) + glm::min(bounds.max - rect.max, Vec2(0));
        flyout.SetScreenPosition(flyout.ScreenPosition() + shift);
    }
    p.send->SetInteractable(false);
    p.cancel->SetInteractable(false);
    p.input->SetInteractable(false);
    p.resolveButton->SetInteractable(false);
    SetReplyMenusInteractable(false);
    if (kind == Flyout::Reply)
        p.menuButton->SetInteractable(false);
    else
        p.menuButton->SetOn(true);
    under.SetInteractable(true);
    under.SetOn(true);
}

void AnnotationPanelUIController::CloseFlyout() {
    Parts& p = *m_Parts;
    if (!p.flyout)
        return;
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
    if (m_Flyout == Flyout::Reply && m_SelectedReply == commentId) {
        m_SelectedReply.reset();
        return CloseFlyout();
    }
    CloseFlyout();
    SceneObject* row = ReplyRow(commentId);
    if (!row)
        return;
    m_SelectedReply = commentId;
    OpenFlyout(Flyout::Reply, row->FindDescendant("Menu")->Get<Button>());
}

void AnnotationPanelUIController::Edit() {
    const UIStateManager& store = UIStateManager::current();
    if (store.walkStateData().walkEnabled || m_VRMode) {
        Dispatcher::Dispatch(ActionTypes::SetStatusInstructionMode, false);
        Dispatcher::Dispatch(ActionTypes::SetStatusMessage,
                             std::string(m_VRMode ? "Exit VR mode to enable Edit." : "Exit walk mode to enable Edit."));
        return;
    }
    Parts& p = *m_Parts;
    const bool reply = m_Flyout == Flyout::Reply && m_SelectedReply;
    CloseFlyout();
    if (reply) {
        const TopicComment* comment = FindComment(*m_SelectedReply);
        if (!comment)
            return;
        p.input->SetTextSilently(comment->Comment);
        SetState(State::ReadyToEditReply);
        return;
    }
    if (!m_CommentId)
        return;
    AnnotationUIData data = store.externalToolStateData().annotationUIData;
    data.SetGotoViewTopic(m_TopicId);
    Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
    p.menuButton->SetInteractable(false);
    p.input->SetTextSilently(m_CommentText);
    SetState(State::ReadyToEditComment);
    Dispatcher::Dispatch(ActionTypes::SetStatusWithType,
                         StatusMessageData{.type = StatusMessageType::Instruction,
                                           .text = "Camera aligned with comment's camera view."});
    onEdit.Raise();
}

void AnnotationPanelUIController::AskToDelete() {
    Parts& p = *m_Parts;
    const bool reply = m_Flyout == Flyout::Reply && m_SelectedReply;
    if (!reply)
        m_SelectedReply.reset();
    p.confirmationText->SetText(reply ? "Are you sure you want to delete your reply?"
                                      : "Are you sure you want to delete the comment thread?");
    p.confirmation->Owner().SetActive(true);
    CloseFlyout();
    m_Confirming = true;
    ApplySendRule(false);
}

void AnnotationPanelUIController::AnswerDeletion(bool yes) {
    Parts& p = *m_Parts;
    const auto reply = std::exchange(m_SelectedReply, std::nullopt);
    m_Confirming = false;
    p.confirmation->Owner().SetActive(false);
    Handle<AnnotationPanelUIController> self(*this);
    const auto onError = [self] {
        if (self)
            Later(*self, Warn);
    };
    if (yes && reply) {
        Dispatcher::Dispatch(ActionTypes::DeleteAnnotationsComment,
                             DeleteAnnotationCommentData{.CommentId = *reply, .OnError = onError});
    } else if (yes && m_TopicId) {
        Dispatcher::Dispatch(ActionTypes::DeleteAnnotationsTopic,
                             DeleteAnnotationTopicData{.TopicId = *m_TopicId, .OnError = onError});
        Close();
        onDelete.Raise();
        ClearSelection();
        return;
    }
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
    CloseFlyout();
}

void AnnotationPanelUIController::BeginNewTopic(AnnotationPlacement placement) {
    Close();
    m_NewTopic = std::move(placement);
    m_IsReadOnly = UIStateManager::current().annotationData().isReadOnly;
    Open(true);
}

void AnnotationPanelUIController::MoveNewTopic(AnnotationPlacement placement) {
    if (m_NewTopic)
        m_NewTopic = std::move(placement);
}

void AnnotationPanelUIController::EndNewTopic() {
    if (!m_NewTopic)
        return;
    m_NewTopic.reset();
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
    ApplySendRule(true);
}

void AnnotationPanelUIController::EnableVRMode(bool enable) {
    m_VRMode = enable;
    if (enable)
        PlaceInVR();
}

void AnnotationPanelUIController::PlaceInVR() {
    if (!m_VRMode)
        return;
    // In VR the interface is a board in the world: the panel stands at its left, half way up, where the
    // controller's ray reaches it easily, rather than over a marker. The board moves to the hand after VR begins,
    // so the place is taken anew each frame.
    Widget& panel = GetWidget();
    const Widget* layer = panel.Parent();
    if (!layer)
        return;
    const Rect bounds = layer->ScreenRect();
    // On a board too narrow for the margin the panel stands in the middle, whole.
    const float margin = std::min(k_VRMargin, std::max(0.0f, bounds.Size().x - panel.ScreenRect().Size().x) / 2);
    panel.SetPivot(Vec2(0, 0.5f));
    panel.SetScreenPosition(Vec2(bounds.min.x + margin, bounds.Center().y));
}

void AnnotationPanelUIController::SetPosition(Vec2 screenPoint) {
    if (m_VRMode)
        return;
    Widget& panel = GetWidget();
    panel.SetPivot(Vec2(0.5f, 0));
    panel.SetScreenPosition(screenPoint + offset);
    // A marker near an edge must not push the thread and its buttons off the screen, nor over the top bar.
    const Widget* layer = panel.Parent();
    if (!layer)
        return;
    Rect bounds = layer->ScreenRect();
    if (layer->Size().y > 0)
        bounds.max.y -= ShellMetrics::k_Clearance * bounds.Size().y / layer->Size().y;
    const Rect rect = panel.ScreenRect();
    const Vec2 shift = glm::max(bounds.min - rect.min, Vec2(0)) + glm::min(bounds.max - rect.max, Vec2(0));
    if (shift != Vec2(0))
        panel.SetScreenPosition(panel.ScreenPosition() + shift);
}

} // namespace Quarn

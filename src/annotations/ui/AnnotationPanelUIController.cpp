#include "annotations/ui/AnnotationPanelUIController.h"

#include "app/shell/layout/ShellLayout.h"
#include "app/shell/utilities/UIUtils.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "core/Text.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/TextField.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quarn {
namespace {

using namespace Ui;

constexpr float k_PanelWidth = 320;

std::string FirstName(const std::optional<Author>& author) {
    if (!author || author->FullName.empty())
        return "N/A";
    return author->FullName.substr(0, author->FullName.find(' '));
}

Element ReplyRow(const TopicComment& comment, bool own) {
    const Theme& theme = GetTheme();
    Elements header{Caption(FirstName(comment.Author)).Weight(FontWeight::Medium), Spacer()};
    if (own) {
        header.push_back(IconButton("Edit", "edit"));
        header.push_back(IconButton("Delete", "delete"));
    }
    return Column({Row(std::move(header)).Named("Header"), Paragraph(comment.Comment).Named("Text")})
        .Named("Reply " + std::to_string(comment.Id))
        .Gap(theme.grid / 2);
}

} // namespace

AnnotationPanelUIController& AnnotationPanelUIController::Build(ShellLayout& shell,
                                                                std::shared_ptr<ITimeSource> clock) {
    const Theme& theme = GetTheme();
    Element panel =
        Panel("Topic Panel",
              {Row({Body().Named("Name").Weight(FontWeight::Medium), Spacer(),
                    Caption().Named("Time").Tint(theme.textMuted)})
                   .Named("Header"),
               Paragraph().Named("Comment"), TextButton("More Replies", "", ButtonKind::Quiet),
               Column().Named("Replies").Gap(theme.grid),
               Paragraph(k_ReadOnlyText).Named("Read Only").Tint(theme.textMuted).Hidden(),
               Column({Field("Input", "Reply"), Row({TextButton("Cancel", "Cancel", ButtonKind::Quiet).Hidden(),
                                                     Spacer(), TextButton("Send", "Send")})
                                                    .Named("Buttons")})
                   .Named("Footer")
                   .Gap(theme.grid),
               Row({TextButton("Resolve", "Resolve", ButtonKind::Quiet, "check_circle"),
                    TextButton("Go To View", "View", ButtonKind::Quiet, "videocam"), Spacer(),
                    IconButton("Move", "open_with"), IconButton("Delete", "delete")})
                   .Named("Actions"),
               Column({Body().Named("Question"), Row({Spacer(), TextButton("No", "Cancel", ButtonKind::Quiet),
                                                      TextButton("Yes", "Delete", ButtonKind::Danger)})
                                                     .Named("Answers")})
                   .Named("Confirmation")
                   .Gap(theme.grid)
                   .Hidden()})
            .Width(k_PanelWidth)
            .Gap(theme.grid)
            .Hidden()
            .With<AnnotationPanelUIController>(std::move(clock));
    return shell.AddWindow(ShellLayer::Dialogs, DialogPlace::BesideRightBar, panel)
        .Owner()
        .Get<AnnotationPanelUIController>();
}

AnnotationPanelUIController::AnnotationPanelUIController(std::shared_ptr<ITimeSource> clock)
    : m_Clock(std::move(clock)) {
    SceneObject& object = Owner();
    const auto find = [&](std::string_view name) { return object.FindDescendant(name); };
    m_UserName = find("Header")->FindDescendant("Name")->Get<Label>();
    m_TimeStamp = find("Header")->FindDescendant("Time")->Get<Label>();
    m_Comment = find("Comment")->Get<Label>();
    m_Replies = find("Replies")->Get<Widget>();
    m_MoreReplies = find("More Replies")->Get<Button>();
    m_InputField = find("Input")->Get<TextField>();
    m_SendButton = find("Footer")->FindDescendant("Send")->Get<Button>();
    m_CancelButton = find("Footer")->FindDescendant("Cancel")->Get<Button>();
    m_ResolveButton = find("Actions")->FindDescendant("Resolve")->Get<Button>();
    m_DeleteButton = find("Actions")->FindDescendant("Delete")->Get<Button>();
    m_MoveButton = find("Actions")->FindDescendant("Move")->Get<Button>();
    m_Footer = find("Footer")->Get<Widget>();
    m_ReadOnly = find("Read Only")->Get<Widget>();
    m_InputField->SetLimit(k_MaxCharacters);

    m_Subscriptions += m_InputField->textChanged.Subscribe([this] { OnTextChanged(); });
    // Enter sends only what Send would.
    m_Subscriptions += m_InputField->submitted.Subscribe([this] {
        if (IsSendEnabled())
            Send();
    });
    m_Subscriptions += m_SendButton->clicked.Subscribe([this] { Send(); });
    m_Subscriptions += m_CancelButton->clicked.Subscribe([this] {
        if (!m_NewTopic)
            return CancelEdit();
        m_NewTopic.reset();
        newTopicEnded.Raise();
        Refresh();
    });
    m_Subscriptions += m_MoreReplies->clicked.Subscribe([this] {
        m_MoreRepliesPressed = true;
        Refresh();
    });
    m_Subscriptions += m_ResolveButton->clicked.Subscribe([this] { ToggleResolved(); });
    m_Subscriptions += find("Actions")->FindDescendant("Go To View")->Get<Button>().clicked.Subscribe([this] {
        const UIStateManager& store = UIStateManager::current();
        if (!m_TopicId)
            return;
        if (store.walkStateData().walkEnabled) {
            Dispatcher::Dispatch(ActionTypes::SetStatusInstructionMode, false);
            Dispatcher::Dispatch(ActionTypes::SetStatusMessage, "Exit walk mode to enable \"Go to View\".");
            return;
        }
        AnnotationUIData data = store.externalToolStateData().annotationUIData;
        data.SetGotoViewTopic(m_TopicId);
        Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
    });
    m_Confirmation = find("Confirmation")->Get<Widget>();
    m_ConfirmationText = find("Confirmation")->FindDescendant("Question")->Get<Label>();
    m_Subscriptions += m_DeleteButton->clicked.Subscribe([this] { AskToDelete(std::nullopt); });
    m_Subscriptions += m_MoveButton->clicked.Subscribe([this] { GetScene().Defer(*this, [this] { BeginMove(); }); });
    m_Subscriptions +=
        find("Confirmation")->FindDescendant("Yes")->Get<Button>().clicked.Subscribe([this] { ConfirmDeletion(); });
    m_Subscriptions += find("Confirmation")->FindDescendant("No")->Get<Button>().clicked.Subscribe([this] {
        m_PendingDeletion.reset();
        m_Confirmation->Owner().SetActive(false);
    });
    m_Subscriptions += UIStateManager::annotationDataChanged.Subscribe([this] { Refresh(); });
    m_Subscriptions += UIStateManager::externalToolChanged.Subscribe([this](const ExternalToolStateData& data) {
        const AnnotationUIData& ui = data.annotationUIData;
        const auto topic = ui.toolState == AnnotationUIData::ToolState::On ? ui.selectedTopic : std::nullopt;
        if (topic != m_TopicId || ui.toolState != AnnotationUIData::ToolState::On) {
            if (m_NewTopic && (topic || ui.toolState != AnnotationUIData::ToolState::On)) {
                m_NewTopic.reset();
                newTopicEnded.Raise();
            }
            m_TopicId = topic;
            m_PendingDeletion.reset();
            m_Confirmation->Owner().SetActive(false);
            m_MoreRepliesPressed = false;
            m_EditedCommentId.reset();
            m_ForceDirty = false;
            if (std::exchange(m_Moving, false))
                moveEnded.Raise();
            m_InputField->SetTextSilently("");
        }
        Refresh();
    });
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

void AnnotationPanelUIController::Refresh() {
    const AnnotationData& data = UIStateManager::current().annotationData();
    m_IsReadOnly = data.isReadOnly;
    const Topic* topic = FindTopic();
    Owner().SetActive(topic != nullptr || m_NewTopic);
    m_ReplySubscriptions.Clear();
    for (SceneObject& old : m_Replies->Owner().Children()) {
        old.SetActive(false);
        old.Destroy();
    }
    if (m_NewTopic) {
        m_UserName->SetText("New topic");
        m_TimeStamp->SetText("");
        m_Comment->SetText("");
        m_MoreReplies->Owner().SetActive(false);
        m_Footer->Owner().SetActive(!m_IsReadOnly);
        m_ReadOnly->Owner().SetActive(m_IsReadOnly);
        m_ResolveButton->Owner().SetActive(false);
        m_DeleteButton->Owner().SetActive(false);
        m_MoveButton->Owner().SetActive(false);
        m_CancelButton->Owner().SetActive(true);
        OnTextChanged();
        return;
    }
    if (!topic)
        return;

    std::vector<TopicCommentPtr> thread;
    for (const TopicCommentPtr& comment : data.comments) {
        if (comment->TopicId == topic->Id)
            thread.push_back(comment);
    }
    std::ranges::stable_sort(thread, {}, [](const TopicCommentPtr& comment) { return comment->DateTicks; });
    // A comment that is gone ends its edit, and the question whether to delete it.
    if (m_PendingDeletion && m_PendingDeletion->commentId &&
        std::ranges::none_of(thread,
                             [&](const TopicCommentPtr& c) { return c->Id == *m_PendingDeletion->commentId; })) {
        m_PendingDeletion.reset();
        m_Confirmation->Owner().SetActive(false);
    }
    if (m_EditedCommentId &&
        std::ranges::none_of(thread, [&](const TopicCommentPtr& c) { return c->Id == *m_EditedCommentId; }))
        CancelEdit();

    m_UserName->SetText(FirstName(topic->CreationAuthor));
    m_TimeStamp->SetText(
        topic->CreationDateTicks != 0 ? UIUtils::GetTimeIntervalSinceNow(topic->CreationDate(), *m_Clock) : "");
    m_Comment->SetText(thread.empty() ? "" : thread.front()->Comment);
    m_CommentId = thread.empty() ? std::nullopt : std::optional(thread.front()->Id);

    const int replies = std::max(0, static_cast<int>(thread.size()) - 1);
    const int hidden = m_MoreRepliesPressed ? 0 : std::max(0, replies - k_ShownReplies);
    m_MoreReplies->Owner().SetActive(hidden > 0);
    m_MoreReplies->Owner().FindDescendant("Caption")->Get<Label>().SetText(
        hidden == 1 ? "1 more reply" : fmt::format("{} more replies", hidden));
    const std::string userId = UserId();
    for (std::size_t index = 1 + static_cast<std::size_t>(hidden); index < thread.size(); ++index) {
        const TopicComment& comment = *thread[index];
        const bool own = !m_IsReadOnly && comment.Author && comment.Author->Id == userId && !userId.empty();
        Widget& row = ReplyRow(comment, own).Build(*m_Replies);
        if (!own)
            continue;
        const std::int64_t id = comment.Id;
        m_ReplySubscriptions += row.Owner().FindDescendant("Edit")->Get<Button>().clicked.Subscribe(
            [this, id] { GetScene().Defer(*this, [this, id] { EditComment(id); }); });
        m_ReplySubscriptions +=
            row.Owner().FindDescendant("Delete")->Get<Button>().clicked.Subscribe([this, id] { AskToDelete(id); });
    }

    m_CancelButton->Owner().SetActive(m_EditedCommentId.has_value());
    const bool ownTopic = topic->CreationAuthor && topic->CreationAuthor->Id == userId && !userId.empty();
    m_Footer->Owner().SetActive(!m_IsReadOnly);
    m_ReadOnly->Owner().SetActive(m_IsReadOnly);
    m_ResolveButton->Owner().SetActive(!m_IsReadOnly);
    m_ResolveButton->Owner().FindDescendant("Caption")->Get<Label>().SetText(
        topic->Stage == TopicStage::Resolved ? "Re-open" : "Resolve");
    m_DeleteButton->Owner().SetActive(!m_IsReadOnly && ownTopic);
    m_MoveButton->Owner().SetActive(!m_IsReadOnly && ownTopic && topic->Stage != TopicStage::Resolved && !m_Moving);
    OnTextChanged();
}

void AnnotationPanelUIController::BeginMove() {
    if (m_Moving || !m_CommentId || m_IsReadOnly)
        return;
    EditComment(*m_CommentId);
    if (m_EditedCommentId != m_CommentId)
        return;
    m_Moving = true;
    m_MoveButton->Owner().SetActive(false);
    onEdit.Raise();
}

void AnnotationPanelUIController::ForceDirty(bool dirty) {
    m_ForceDirty = dirty;
    OnTextChanged();
}

void AnnotationPanelUIController::EditComment(std::int64_t commentId) {
    for (const TopicCommentPtr& comment : UIStateManager::current().annotationData().comments) {
        if (comment->Id != commentId)
            continue;
        m_EditedCommentId = commentId;
        m_EditedOriginal = comment->Comment;
        m_InputField->SetTextSilently(comment->Comment);
        m_CancelButton->Owner().SetActive(true);
        m_SendButton->Owner().FindDescendant("Caption")->Get<Label>().SetText("Save");
        OnTextChanged();
        return;
    }
}

void AnnotationPanelUIController::AskToDelete(std::optional<std::int64_t> commentId) {
    m_PendingDeletion = PendingDeletion{commentId};
    m_ConfirmationText->SetText(commentId ? "Delete this reply?" : "Delete this topic and its replies?");
    m_Confirmation->Owner().SetActive(true);
}

void AnnotationPanelUIController::ConfirmDeletion() {
    const auto pending = std::exchange(m_PendingDeletion, std::nullopt);
    m_Confirmation->Owner().SetActive(false);
    if (!pending)
        return;
    if (pending->commentId)
        Dispatcher::Dispatch(ActionTypes::DeleteAnnotationsComment,
                             DeleteAnnotationCommentData{.CommentId = *pending->commentId});
    else if (m_TopicId)
        Dispatcher::Dispatch(ActionTypes::DeleteAnnotationsTopic, DeleteAnnotationTopicData{.TopicId = *m_TopicId});
}

void AnnotationPanelUIController::BeginNewTopic(AnnotationPlacement placement) {
    m_NewTopic = std::move(placement);
    m_EditedCommentId.reset();
    m_InputField->SetTextSilently("");
    Refresh();
}

void AnnotationPanelUIController::SetPosition(Vec2 screenPoint) {
    Widget& panel = GetWidget();
    panel.SetPivot(Vec2(0.5f, 0));
    panel.SetScreenPosition(screenPoint + offset);
    // A marker near an edge must not push the thread and its buttons off the screen.
    const Widget* layer = panel.Parent();
    if (!layer)
        return;
    const Rect bounds = layer->ScreenRect();
    const Rect rect = panel.ScreenRect();
    const Vec2 shift = glm::max(bounds.min - rect.min, Vec2(0)) + glm::min(bounds.max - rect.max, Vec2(0));
    if (shift != Vec2(0))
        panel.SetScreenPosition(panel.ScreenPosition() + shift);
}

void AnnotationPanelUIController::MoveNewTopic(AnnotationPlacement placement) {
    if (m_NewTopic)
        m_NewTopic = std::move(placement);
}

void AnnotationPanelUIController::CancelEdit() {
    m_EditedCommentId.reset();
    m_ForceDirty = false;
    if (std::exchange(m_Moving, false))
        moveEnded.Raise();
    m_EditedOriginal.clear();
    m_InputField->SetTextSilently("");
    m_CancelButton->Owner().SetActive(false);
    m_SendButton->Owner().FindDescendant("Caption")->Get<Label>().SetText("Send");
    OnTextChanged();
}

bool AnnotationPanelUIController::IsSendEnabled() const {
    const std::string& text = m_InputField->Text();
    const bool blank = std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
    return (m_TopicId || m_NewTopic) && !m_IsReadOnly && !blank && text.size() <= k_MaxCharacters &&
           (!m_EditedCommentId || text != m_EditedOriginal || (m_Moving && m_ForceDirty));
}

void AnnotationPanelUIController::OnTextChanged() {
    m_SendButton->SetInteractable(IsSendEnabled());
}

void AnnotationPanelUIController::Send() {
    if (!IsSendEnabled())
        return;
    const std::string text = m_InputField->Text();
    if (m_NewTopic) {
        // The topic's id is known once the service answers; the feed brings the topic itself.
        Handle<AnnotationPanelUIController> self(*this);
        Dispatcher::Dispatch(
            ActionTypes::CreateAnnotationsTopic,
            CreateAnnotationTopicData{
                .Title = "New Topic!",
                .InitialComment = text,
                .Placement = *m_NewTopic,
                .OnCompleted =
                    [self](const TopicPtr& topic, const TopicCommentPtr&) {
                        if (!self || !topic)
                            return;
                        AnnotationUIData data = UIStateManager::current().externalToolStateData().annotationUIData;
                        data.selectedTopic = topic->Id;
                        Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
                    },
                .OnError =
                    [self, text] {
                        if (!self)
                            return;
                        Dispatcher::Dispatch(ActionTypes::SetStatusWithType,
                                             StatusMessageData{.type = StatusMessageType::Warning,
                                                               .text = "Something went wrong. Please try again."});
                        // Back to writing the first comment, which is still there.
                        self->m_InputField->SetTextSilently(text);
                        self->OnTextChanged();
                    }});
        m_InputField->SetTextSilently("");
        OnTextChanged();
        return;
    }
    if (m_EditedCommentId) {
        if (m_Moving)
            onComment.Raise(text);
        if (text != m_EditedOriginal)
            Dispatcher::Dispatch(ActionTypes::EditAnnotationsComment,
                                 EditAnnotationCommentData{.CommentId = *m_EditedCommentId, .Comment = text});
        CancelEdit();
        return;
    }
    Dispatcher::Dispatch(ActionTypes::CreateAnnotationsComment,
                         CreateAnnotationCommentData{.TopicId = *m_TopicId, .Comment = text});
    m_InputField->SetTextSilently("");
    OnTextChanged();
}

void AnnotationPanelUIController::ToggleResolved() {
    const Topic* topic = FindTopic();
    if (!topic)
        return;
    if (topic->Stage == TopicStage::Resolved)
        Dispatcher::Dispatch(ActionTypes::UnresolveAnnotationsTopic,
                             UnresolveAnnotationTopicData{.TopicId = topic->Id});
    else
        Dispatcher::Dispatch(ActionTypes::ResolveAnnotationsTopic, ResolveAnnotationTopicData{.TopicId = topic->Id});
}

} // namespace Quarn

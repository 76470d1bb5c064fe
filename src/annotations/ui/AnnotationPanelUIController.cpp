/*
 * Builds the topic panel and its menu window, fills them with one topic's thread and places the
 * panel by its marker or, in VR, on the board. `Build` binds the widgets into `Parts`, and the
 * constructor subscribes to them and to the application's state. A changed selection then runs
 * `Close` and `Open`, while changed annotation data runs `Refresh`, which rebuilds the thread and
 * settles the panel's state. `m_TopicId`, `m_SelectedReply`, `m_Flyout` and `m_CurrentState` carry
 * the panel from one event to the next, and the order in which they are set and cleared matters
 * throughout.
 */
#include "annotations/ui/AnnotationPanelUIController.h"

#include "annotations/ui/AnnotationPanelParts.h"
#include "app/shell/buttons/ShellElements.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/shell/layout/ShellPlaces.h"
#include "app/shell/utilities/UIUtils.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "core/ConcurrentQueue.h"
#include "core/Text.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/builder/Elements.h"

#include <fmt/format.h>

#include <algorithm>

// The panel's building, the thread that it shows, and its place on the screen. Writing and the states of the line
// are in AnnotationPanelWriting.cpp, the topic's menu and its actions in AnnotationPanelMenu.cpp.

namespace Quarn {
namespace {

using namespace Ui;

constexpr float k_PanelWidth = 340;
constexpr float k_FlyoutWidth = 190;
constexpr float k_VRMargin = 96;

constexpr float k_AvatarSide = 24;
/// From a marker's top to the edge of a panel that stands beside it: half a large badge and a margin.
constexpr float k_BesideMarker = 40;

/// Fills the badge and the name beside it: the name up to its first space, a one-word name whole, and "NA" and "N/A"
/// for an author without a name.
void ShowAuthor(SceneObject& header, const std::string& fullName, int colorIndex) {
    // The topic's header and the reply rows use the same names for these parts, so this serves
    // both. A part that is not found is skipped.
    if (SceneObject* avatar = header.FindDescendant("Avatar"))
        avatar->Get<Picture>().SetColor(UIStateManager::current().stateData().PaletteColor(colorIndex));
    if (SceneObject* initials = header.FindDescendant("Initials"))
        initials->Get<Label>().SetText(fullName.empty() ? "NA" : UIUtils::CreateInitialsFor(fullName));
    if (SceneObject* name = header.FindDescendant("Name"))
        name->Get<Label>().SetText(fullName.empty() ? "N/A" : fullName.substr(0, fullName.find(' ')));
}

void ShowAuthor(SceneObject& header, const std::optional<Author>& author) {
    // A missing author becomes an empty name with colour index -1, and so shows as "NA" and "N/A".
    ShowAuthor(header, author ? author->FullName : "", author ? author->ColorIndex : -1);
}

Element EditNote() {
    return Column({Caption("Editing in the line below").Tint(GetTheme().accent)}).Named("Edit").Hidden();
}

Element ReplyRowOf(const TopicComment& comment) {
    const Theme& theme = GetTheme();
    // The names are relied on elsewhere: `ReplyRow` finds a row by "Reply" and its comment id, and
    // `UpdateReplies` looks up "Header", "Time" and "Menu". The menu button starts hidden until
    // `UpdateReplies` has decided whether the reply is the user's own.
    return Column(
               {Row({InitialsBubble("Avatar", k_AvatarSide, GetTheme().accent),
                     Caption().Named("Name").Weight(FontWeight::Medium), Caption().Named("Time").Tint(theme.textMuted),
                     Spacer(), IconButton("Menu", "more_vert").Hidden()})
                    .Named("Header")
                    .Gap(theme.grid),
                Paragraph(comment.Comment).Named("Text"), EditNote()})
        .Named("Reply " + std::to_string(comment.Id))
        .Gap(theme.grid / 2);
}

} // namespace

namespace AnnotationPanel {

void Later(Component& owner, std::function<void()> action) {
    // The owner must exist now, since its scene is asked for the queue. Afterwards only the handle
    // is kept, and it is checked when the action's turn comes.
    owner.GetScene().MainThread()->Push([self = Handle<Component>(owner), action = std::move(action)] {
        if (self)
            action();
    });
}

std::function<void()> WarnOnError(Component& panel) {
    // Making the callback sends nothing; the warning is queued when the request calls it. The
    // panel is checked there, before it is dereferenced, and once more in `Later`.
    return [self = Handle<Component>(panel)] {
        if (self)
            Later(*self, [] {
                Dispatcher::Dispatch(ActionTypes::SetStatusWithType,
                                     StatusMessageData{.type = StatusMessageType::Warning,
                                                       .text = AnnotationPanelUIController::k_ErrorText});
            });
    };
}

} // namespace AnnotationPanel

void AnnotationPanelUIController::Parts::Grey(Button& button, bool grey) {
    Label* caption = button.Caption();
    if (!caption)
        return;
    const auto found = greyed.find(&button);
    // The colour is stored only on the first greying. A second one would otherwise store the muted
    // colour as the button's own, and un-greying would never bring the real one back.
    if (grey && found == greyed.end()) {
        greyed[&button] = caption->GetColor();
        caption->SetColor(GetTheme().textMuted);
    } else if (!grey && found != greyed.end()) {
        caption->SetColor(found->second);
        greyed.erase(found);
    }
}

AnnotationPanelUIController& AnnotationPanelUIController::Build(ShellLayout& shell,
                                                                std::shared_ptr<ITimeSource> clock) {
    const Theme& theme = GetTheme();
    // The elements below bind their widgets into this local while they are built.
    Parts p;
    Element panel =
        Panel("Topic Panel",
              {Row({InitialsBubble("Avatar", k_AvatarSide, GetTheme().accent),
                    Body().Named("Name").Weight(FontWeight::Medium).Bind(p.userName),
                    Caption().Named("Time").Tint(theme.textMuted).Bind(p.timeStamp), Spacer(),
                    IconButton("Resolve", "check_circle").Bind(p.resolveButton),
                    IconButton("Menu", "more_vert").Bind(p.menuButton)})
                   .Named("Topic Header")
                   .Gap(theme.grid),
               Column({Paragraph().Named("Comment").Bind(p.comment), EditNote().Bind(p.commentEdit)})
                   .Named("Comment Container")
                   .Bind(p.commentContainer),
               TextButton("More Replies", "", ButtonKind::Quiet).Hidden().Bind(p.moreReplies),
               Column().Named("Replies").Gap(theme.grid).Bind(p.replies),
               Paragraph(k_ReadOnlyText).Named("Read Only").Tint(theme.textMuted).Hidden().Bind(p.readOnly),
               Column({Column({TextArea("Input", "Write a reply...", 1, k_InputLines).Bind(p.input),
                               Row({Caption().Named("Counter").Tint(theme.textMuted).Hidden().Bind(p.counter), Spacer(),
                                    TextButton("Cancel", "Cancel", ButtonKind::Quiet).Bind(p.cancel),
                                    TextButton("Send", "Reply").Bind(p.send)})
                                   .Named("Buttons")
                                   .Gap(theme.grid)
                                   .Bind(p.buttonRow)})
                           .Named("Footer")
                           .Gap(theme.grid)
                           .Bind(p.footer)})
                   .Named("Footer Slot"),
               Column({Body().Named("Question").Bind(p.confirmationText),
                       Row({Spacer(), TextButton("No", "Cancel", ButtonKind::Quiet).Bind(p.no),
                            TextButton("Yes", "Yes", ButtonKind::Danger).Bind(p.yes)})
                           .Named("Answers")})
                   .Named("Confirmation")
                   .Gap(theme.grid)
                   .Hidden()
                   .Bind(p.confirmation)})
            .Width(k_PanelWidth)
            .Gap(theme.grid)
            .Hidden();
    // Starts hidden; `Open` or `Refresh` shows it.
    Widget& built = shell.AddWindow(ShellLayer::Dialogs, DialogPlace::Free, panel);
    // The menu is a window of its own, over the panel.
    shell.AddWindow(ShellLayer::Dialogs, DialogPlace::Free,
                    Panel("Topic Menu", {MenuItem("Edit", "Edit", "edit").Bind(p.flyoutEdit),
                                         MenuItem("Delete", "Delete", "delete").Bind(p.flyoutDelete),
                                         MenuItem("Go To View", "Go to View", "videocam").Bind(p.flyoutGoToView),
                                         MenuItem("Re-open", "Re-open", "replay").Bind(p.flyoutReopen)})
                        .Width(k_FlyoutWidth)
                        .Hidden()
                        .Bind(p.flyout));
    // Added only after both windows are built, because the constructor copies `p` and the menu's
    // handles are filled by the second window.
    return built.Owner().Add<AnnotationPanelUIController>(std::move(clock), p);
}

AnnotationPanelUIController::AnnotationPanelUIController(std::shared_ptr<ITimeSource> clock, const Parts& parts)
    : m_Clock(std::move(clock)), m_Parts(std::make_unique<Parts>(parts)) {
    Parts& p = *m_Parts;
    // Limits what can be typed to the length that a comment may have.
    p.input->SetLimit(k_MaxCharacters);
    p.input->SetEnterSubmits(true);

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
        // Set before `Refresh`, where `UpdateReplies` reads it. It stays set until the panel is
        // opened or closed, so later data changes keep all replies in view.
        m_MoreRepliesPressed = true;
        Refresh();
    });
    m_Subscriptions += p.yes->clicked.Subscribe([this] { AnswerDeletion(true); });
    m_Subscriptions += p.no->clicked.Subscribe([this] { AnswerDeletion(false); });
    m_Subscriptions += p.flyoutEdit->clicked.Subscribe([this] { Edit(); });
    m_Subscriptions += p.flyoutDelete->clicked.Subscribe([this] { AskToDelete(); });
    m_Subscriptions += p.flyoutGoToView->clicked.Subscribe([this] { GoToView(); });
    m_Subscriptions += p.flyoutReopen->clicked.Subscribe([this] { Reopen(); });

    m_Subscriptions += UIStateManager::annotationDataChanged.Subscribe([this] { Refresh(); });
    m_Subscriptions += UIStateManager::externalToolChanged.Subscribe([this](const ExternalToolStateData& data) {
        const AnnotationUIData& ui = data.annotationUIData;
        const bool on = ui.toolState == AnnotationUIData::ToolState::On;
        // With the tool off a topic that is still selected counts as none, so the panel closes.
        const auto topic = on ? ui.selectedTopic : std::nullopt;
        // A topic being written ends when another is selected or the tool is turned off, and this
        // comes before the comparison below, which reads `m_NewTopic`.
        if (m_NewTopic && (topic || !on))
            EndNewTopic();
        // An unchanged topic is only refreshed. While a new topic is written both ids are empty
        // and this also holds, so the draft is not closed. With no topic and no draft it fails,
        // and the panel closes.
        if (topic == m_TopicId && (topic || m_NewTopic))
            return Refresh();
        Close();
        if (topic) {
            // The flag first: opening reads it.
            m_IsReadOnly = UIStateManager::current().annotationData().isReadOnly;
            // Set after `Close`, which clears it, and before `Open`, whose refresh looks the topic
            // up by it.
            m_TopicId = topic;
            Open(false);
        }
    });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this] {
        const bool vr = UIStateManager::current().stateData().VREnable;
        // The signal also comes for other changes of the state, so only a real change of mode is
        // passed on.
        if (vr != m_VRMode)
            EnableVRMode(vr);
    });
}

std::string AnnotationPanelUIController::UserId() const {
    const auto& user = UIStateManager::current().sessionStateData().sessionState.user;
    // Empty when nobody is signed in. The ownership checks test for that first, so that an author
    // with an empty id is not taken for the user.
    return user ? user->UserId : "";
}

// Null when no topic is selected and when the selected one has not arrived yet. The pointer
// belongs to the state's list, so it is meant for use at once and not for keeping.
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
    // Searches the comments of all topics, since the state keeps them in one list.
    for (const TopicCommentPtr& comment : UIStateManager::current().annotationData().comments) {
        if (comment->Id == id)
            return comment.get();
    }
    return nullptr;
}

SceneObject* AnnotationPanelUIController::ReplyRow(std::int64_t commentId) const {
    const std::string name = "Reply " + std::to_string(commentId);
    for (SceneObject& row : m_Parts->replies->Owner().Children()) {
        // Rows waiting for their destruction have had their name cleared and are not found here.
        if (row.Name() == name)
            return &row;
    }
    return nullptr;
}

// Reads `m_IsReadOnly` and `m_TopicId`, which the caller sets beforehand. Read-only is handled
// first, so in that mode a new topic cannot be started either.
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
        // The signed-in user, as the rooms know them.
        const auto& session = UIStateManager::current().sessionStateData().sessionState;
        const UserIdentity& identity = session.userIdentity;
        // Falls back from the room's full name to the account's display name and then to an empty
        // name, which shows as "N/A".
        const std::string name = !identity.fullName.empty() ? identity.fullName
                                 : session.user             ? session.user->DisplayName
                                                            : "";
        ShowAuthor(*p.userName->Owner().Parent(), name, identity.colorIndex);
        // Shown explicitly, since a resolved topic shown before may have left the footer hidden.
        p.footer->SetActive(true);
        p.input->SetTextSilently("");
        SetState(State::NewComment);
        return;
    }
    p.input->SetTextSilently("");
    Refresh();
    // Null while the selected topic has not arrived; `Refresh` has then hidden the panel, and the
    // state waits as ready to reply.
    const Topic* topic = FindTopic();
    SetState(topic && topic->Stage == TopicStage::Resolved ? State::Resolved : State::ReadyToReply);
}

void AnnotationPanelUIController::Close() {
    Parts& p = *m_Parts;
    if (IsMoving())
        EndMove();
    // Set before `CloseFlyout`, which enters the current state again if a menu was open and would
    // otherwise go back into an edit.
    m_CurrentState = State::ReadyToReply;
    m_TopicId.reset();
    m_CommentId.reset();
    m_SelectedReply.reset();
    CloseFlyout();
    m_Confirming = false;
    p.confirmation->Owner().SetActive(false);
    // The edit line may stand inside a reply's row, so it is taken out before the rows are
    // destroyed.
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
    // Comes last, after the focus was asked for and the widgets were reset.
    Owner().SetActive(false);
}

void AnnotationPanelUIController::Refresh() {
    const AnnotationData& data = UIStateManager::current().annotationData();
    // Taken over even while a new topic is being written, when the rest of the refresh is skipped.
    m_IsReadOnly = data.isReadOnly;
    // A new topic has no thread in the data yet, and a rebuild would disturb the draft.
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
    // Goes first, because `UpdateReplies` reads the `m_IsResolved` that it sets.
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
    // Read-only wins over the topic's stage. After that a topic resolved elsewhere moves the panel
    // to resolved, and one re-opened elsewhere moves it back to ready to reply.
    if (m_IsReadOnly)
        return SetState(State::ReadOnly);
    if (m_IsResolved && m_CurrentState != State::Resolved)
        return SetState(State::Resolved);
    if (!m_IsResolved && m_CurrentState == State::Resolved)
        return SetState(State::ReadyToReply);
    // Entered again even when nothing changed, because the rows are new and the edit line has been
    // taken back to its own place.
    SetState(m_CurrentState);
}

void AnnotationPanelUIController::UpdateComment(const Topic& topic) {
    Parts& p = *m_Parts;
    m_TopicId = topic.Id;
    ShowAuthor(*p.userName->Owner().Parent(), topic.CreationAuthor);
    const std::string userId = UserId();
    // Needs a signed-in user, a known author and equal ids. The topic's menu and the resolve
    // button depend on it.
    m_IsUserComment = !userId.empty() && topic.CreationAuthor && topic.CreationAuthor->Id == userId;
    m_IsResolved = topic.Stage == TopicStage::Resolved;
    p.menuButton->Owner().SetActive(true);
    p.resolveButton->Owner().SetActive(m_IsUserComment && !m_IsResolved && !m_IsReadOnly);
    p.footer->SetActive(!m_IsResolved && !m_IsReadOnly);
    p.readOnly->Owner().SetActive(m_IsReadOnly);
    // A tick count of 0 means that there is no date, and no time is written.
    if (topic.CreationDateTicks != 0)
        p.timeStamp->SetText(UIUtils::GetTimeIntervalSinceNow(topic.CreationDate(), *m_Clock));
}

// Takes the thread by value because it sorts it. The oldest comment becomes the topic's text and
// the rest become replies.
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
    // Cleared before the check for an empty thread, so that `Edit` finds no comment to work on in
    // that case.
    m_CommentId.reset();
    m_CommentText.clear();
    if (thread.empty())
        return;
    // Comments with equal times keep the order in which the data has them.
    std::ranges::stable_sort(thread, {}, [](const TopicCommentPtr& comment) { return comment->DateTicks; });
    m_CommentId = thread.front()->Id;
    m_CommentText = thread.front()->Comment;
    p.comment->SetText(m_CommentText);

    const std::string userId = UserId();
    // The thread is not empty here, so the subtraction cannot wrap around.
    const std::size_t replies = thread.size() - 1;
    // With three replies and the button not pressed, only the last is shown and the button says "2
    // more replies"; with two it says "1 more reply". A single reply is shown without the button.
    const bool showAll = replies < 2 || m_MoreRepliesPressed;
    for (std::size_t index = 1; index < thread.size(); ++index) {
        const TopicComment& comment = *thread[index];
        SceneObject& row = ReplyRowOf(comment).Build(*p.replies).Owner();
        ShowAuthor(*row.FindDescendant("Header"), comment.Author);
        if (comment.DateTicks != 0)
            row.FindDescendant("Time")->Get<Label>().SetText(
                UIUtils::GetTimeIntervalSinceNow(comment.Date(), *m_Clock));
        const bool own = !userId.empty() && comment.Author && comment.Author->Id == userId;
        Button& menu = row.FindDescendant("Menu")->Get<Button>();
        menu.Owner().SetActive(own && !m_IsResolved && !m_IsReadOnly);
        // The handler outlives `thread`, so it keeps the id and not a reference to the comment.
        const std::int64_t id = comment.Id;
        m_ReplySubscriptions += menu.clicked.Subscribe([this, id] { ToggleReplyMenu(id); });
        // Older replies are hidden rather than left out, so that `ReplyRow` still finds them and
        // `Refresh` does not take them for deleted.
        row.SetActive(showAll || index + 1 == thread.size());
    }
    if (!showAll) {
        p.moreReplies->Owner().SetActive(true);
        p.moreReplies->SetText(replies == 2 ? "1 more reply" : fmt::format("{} more replies", replies - 1));
    }
}

// Leaving VR moves nothing by itself; the next `SetPosition`, which VR mode had been ignoring,
// puts the panel back at its marker.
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
    // The pivot is the middle of the left edge, to match the point given below.
    panel.SetPivot(Vec2(0, 0.5f));
    panel.SetScreenPosition(Vec2(bounds.min.x + margin, bounds.Center().y));
}

void AnnotationPanelUIController::SetPosition(Vec2 screenPoint) {
    if (m_VRMode)
        return;
    Widget& panel = GetWidget();
    // Kept on the screen by its size of this frame: a panel that has just opened, or grown, would else be drawn once
    // where the marker alone puts it, over the top bar or past the window's edge.
    panel.LayoutNow();
    // The pivot is the middle of the bottom edge, so the panel stands above the given point.
    panel.SetPivot(Vec2(0.5f, 0));
    panel.SetScreenPosition(screenPoint + offset);
    // A marker near an edge must not push the thread and its buttons off the screen, nor over the top bar.
    const Widget* layer = panel.Parent();
    if (!layer)
        return;
    Rect bounds = layer->ScreenRect();
    // The clearance is in the layer's own units and the rectangle in screen units. A layer 1000
    // high drawn at 500 takes off half the clearance. The check above keeps a layer without height
    // from dividing by zero.
    if (layer->Size().y > 0)
        bounds.max.y -= ShellMetrics::k_Clearance * bounds.Size().y / layer->Size().y;
    Rect rect = panel.ScreenRect();
    // Positive parts push the panel right or up, negative ones left or down, and a panel that fits
    // gets 0.
    Vec2 shift = glm::max(bounds.min - rect.min, Vec2(0)) + glm::min(bounds.max - rect.max, Vec2(0));
    // Pushed down over its marker, near the top of a short screen, it stands beside the marker instead, so that the
    // marker still takes the second tap of a double tap.
    if (shift.y < 0 && rect.min.y + shift.y < screenPoint.y + offset.y) {
        // For a marker at 500 and a panel 340 wide, the right place runs from 540 to 880 and the
        // left one from 120 to 460. With the bounds ending at 800 the left one is taken. The right
        // one is kept when it fits or when the left one would stick out.
        const float right = screenPoint.x + k_BesideMarker;
        const float left = screenPoint.x - k_BesideMarker - rect.Size().x;
        shift.x = (right + rect.Size().x <= bounds.max.x || left < bounds.min.x ? right : left) - rect.min.x;
        // If neither side has room, the panel is still held within the bounds and may then cover
        // part of the marker.
        shift.x = std::clamp(shift.x, bounds.min.x - rect.min.x, bounds.max.x - rect.max.x);
    }
    if (shift != Vec2(0))
        panel.SetScreenPosition(panel.ScreenPosition() + shift);
}

} // namespace Quarn

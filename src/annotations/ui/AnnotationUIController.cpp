/*
 * Builds the annotations dialog and keeps its rows, filter and shell button in step with the
 * store. Store events come in through the constructor's subscriptions, are compared with cached
 * members, and change the widgets only where something differs. Clicks and filter changes go out
 * as actions. A row click does not mark its row directly: the new selection returns through
 * `OnExternalToolChanged`, which hands it to `TopicSelected`. Handlers that run inside a store
 * event put their dispatches off with `Defer`.
 */
#include "annotations/ui/AnnotationUIController.h"

#include "annotations/ui/AnnotationListItemUIController.h"
#include "app/shell/buttons/ShellElements.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/state/AnnotationsUtils.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "core/TimeSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/DropDown.h"
#include "engine/widgets/controls/ScrollView.h"

#include <algorithm>

namespace Quarn {
namespace {

using namespace Ui;

constexpr float k_ListHeight = 420;

} // namespace

// `Bind` fills `parts` while the dialog is being built, and `std::ref` lets the controller's
// constructor read the filled handles rather than the empty ones of the time of the call. `parts`
// must therefore live until `AddDialog` has returned. The constructor copies the handles it keeps,
// so the local may go after that.
AnnotationUIController& AnnotationUIController::Build(ShellLayout& shell, std::shared_ptr<ITimeSource> clock) {
    const Theme& theme = GetTheme();
    Parts parts;
    Widget& button =
        shell.AddButton(ButtonSlot::Annotations, DialogButton("Annotations", "forum", DialogType::AnnotationTool));
    // The button stays hidden until `OnProjectStateChanged` sees an open cloud project.
    button.Owner().SetActive(false);
    parts.button = button;
    Element window =
        ShellDialog(
            "Annotations",
            {Row({Choice("Filter", {"All", "For you", "Resolved"}).Grow().Bind(parts.filter),
                  IconButton("Fold", "unfold_less").Bind(parts.fold)})
                 .Gap(theme.grid / 2),
             Column({Body("No annotations yet").Named("Empty").Tint(theme.textMuted).Hidden().Bind(parts.emptyMessage),
                     ScrollList("List").Gap(theme.grid).Grow().MaxHeight(k_ListHeight).Bind(parts.list)})
                 .Named("Body")
                 .Gap(theme.grid)
                 .Grow()
                 .Bind(parts.body),
             Row({Caption("The list is folded away").Tint(theme.textMuted).Grow(),
                  TextButton("Unfold", "Show", ButtonKind::Quiet, "unfold_more").Bind(parts.unfold)})
                 .Named("Fold Bar")
                 .Hidden()
                 .Bind(parts.foldBar)})
            .With<AnnotationUIController>(std::move(clock), std::ref(parts));
    return shell.AddDialog(DialogType::AnnotationTool, DialogPlace::BesideLeftBar, window)
        .Owner()
        .Get<AnnotationUIController>();
}

// The list, filter, fold and unfold handles are dereferenced here, so they must be bound before
// construction. The unfold button is needed only for its subscription and is not kept.
AnnotationUIController::AnnotationUIController(std::shared_ptr<ITimeSource> clock, const Parts& parts)
    : m_Clock(std::move(clock)),
      m_Button(parts.button),
      m_ScrollRect(parts.list),
      m_List(parts.list->Content()),
      m_EmptyMsg(parts.emptyMessage),
      m_FilterDropdown(parts.filter),
      m_Body(parts.body),
      m_FoldoutBar(parts.foldBar),
      m_FoldoutButton(parts.fold) {
    // The callbacks capture `this`. `m_Subscriptions` is the last member declared and so the first
    // destroyed, before the handles and flags that the callbacks use.
    m_Subscriptions += m_FoldoutButton->clicked.Subscribe([this] { SetFolded(true); });
    m_Subscriptions += parts.unfold->clicked.Subscribe([this] { SetFolded(false); });
    m_Subscriptions += m_FilterDropdown->valueChanged.Subscribe([this](int value) { OnFilterChanged(value); });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& s) { OnStateChanged(s); });
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe(
        [this](const UIProjectStateData& s) { OnProjectStateChanged(s); });
    m_Subscriptions += UIStateManager::externalToolChanged.Subscribe(
        [this](const ExternalToolStateData& d) { OnExternalToolChanged(d); });
    m_Subscriptions += UIStateManager::annotationDataChanged.Subscribe([this] { UpdateAnnotationList(); });
}

// `m_Rows` is a pool that grows but does not shrink. Only its first `m_RowsInUse` entries show
// topics; the later ones are hidden spares whose `TopicId` is out of date.
std::vector<AnnotationListItemUIController*> AnnotationUIController::Rows() const {
    std::vector<AnnotationListItemUIController*> rows;
    for (std::size_t index = 0; index < m_RowsInUse; ++index)
        rows.push_back(m_Rows[index].Get());
    return rows;
}

bool AnnotationUIController::IsEmptyShown() const {
    return m_EmptyMsg->Owner().IsActiveSelf();
}

// Without an open project the button is left as it was. The check also guards the access to
// `activeProject` below.
void AnnotationUIController::OnProjectStateChanged(const UIProjectStateData& state) {
    if (!state.HasOpenProject() || !m_Button)
        return;
    const auto [serverId, projectId] = AnnotationsUtils::SplitServerProjectId(state.activeProject->serverProjectId());
    m_Button->Owner().SetActive(AnnotationsUtils::IsCloudProject(serverId));
}

// The body and the bar swap places, so one of them is active at a time. The fold button needs both
// an open list and a screen: in VR, `SetFolded(false)` shows the body and leaves the button
// hidden.
void AnnotationUIController::SetFolded(bool folded) {
    m_IsFolded = folded;
    m_Body->Owner().SetActive(!folded);
    m_FoldoutBar->Owner().SetActive(folded);
    m_FoldoutButton->Owner().SetActive(!folded && !m_VREnable);
}

void AnnotationUIController::OnStateChanged(const UIStateData& state) {
    // Folding is for the screen, where the list may hide the model; the board in VR keeps it open.
    if (state.VREnable != m_VREnable) {
        // Stored before the call because `SetFolded` reads it to decide on the fold button.
        m_VREnable = state.VREnable;
        SetFolded(false);
    }
    if (state.toolbarsEnabled != m_ToolbarsEnabled) {
        m_ToolbarsEnabled = state.toolbarsEnabled;
        UpdateButtonInteractable();
    }
    const bool open = state.activeDialog == DialogType::AnnotationTool;
    // The event also arrives for changes that have nothing to do with this dialog. Without this
    // return, each of them would reset the filter and queue another dispatch.
    if (open == m_IsOpen)
        return;
    m_IsOpen = open;
    // Starts from a fresh record, not the store's copy, so opening or closing the dialog also
    // clears the selected topic.
    AnnotationUIData data;
    data.toolState = open ? AnnotationUIData::ToolState::On : AnnotationUIData::ToolState::Off;
    // Set silently, so that `OnFilterChanged` does not run and queue a dispatch of its own.
    if (!open)
        m_FilterDropdown->SetValueSilently(0);
    m_CurrentFilterType = AnnotationUIData::FilterType::All;
    if (open)
        SwitchOtherToolsOff(state.activeToolbar);
    DispatchLater(data);
    if (open) {
        UpdateAnnotationList();
        ScrollToTopLater();
    }
}

// The toolbar is the one active when the dialog opened, while the tool records are read when the
// deferred call runs. Each record is copied, changed in one field and sent whole, which keeps its
// other settings. Nothing is sent for a tool that is already off.
void AnnotationUIController::SwitchOtherToolsOff(ToolbarType activeToolbar) {
    // A tap goes to one tool: measuring and selecting end while topics are placed, and a dial gives way to its bar.
    GetScene().Defer(*this, [activeToolbar] {
        const UIStateManager& store = UIStateManager::current();
        MeasureToolStateData measure = store.externalToolStateData().measureToolStateData;
        if (measure.toolState) {
            measure.toolState = false;
            Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, measure);
        }
        ToolState tools = store.stateData().toolState;
        if (tools.activeTool != ToolType::None) {
            tools.activeTool = ToolType::None;
            Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
        }
        // A dial returns to the bar of its own mode: the two sun and time dials to the orbit bar,
        // the scale dial to the AR bar. Other toolbars stay as they are.
        if (activeToolbar == ToolbarType::TimeOfDayYearDial || activeToolbar == ToolbarType::AltitudeAzimuthDial)
            Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, ToolbarType::OrbitSidebar);
        else if (activeToolbar == ToolbarType::ARScaleDial)
            Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, ToolbarType::ARSidebar);
    });
}

void AnnotationUIController::UpdateButtonInteractable() {
    Button* button = m_Button ? m_Button->Owner().Find<Button>() : nullptr;
    if (button)
        button->SetInteractable(m_ToolbarsEnabled && m_ToolAvailable);
}

// The cache is empty on the first event, so that event counts as a change of both the selection
// and the tool state. Later events are compared with the previous record, which is why the cache
// is overwritten only at the end.
void AnnotationUIController::OnExternalToolChanged(const ExternalToolStateData& data) {
    if (m_CachedExternalToolStateData == data)
        return;
    const auto& selected = data.annotationUIData.selectedTopic;
    if (!m_CachedExternalToolStateData || m_CachedExternalToolStateData->annotationUIData.selectedTopic != selected)
        TopicSelected(selected);
    // The tool taken away while the list is open, as the table-top placement of AR does, closes the list. The shell
    // shows the dialog that the store names, so the store hears of it, a frame later.
    const auto toolState = data.annotationUIData.toolState;
    // True when the state has just moved to something other than `On`. `On` to `Off` counts, and
    // so does `Off` to `NotAvailable`; `Off` followed by `Off` does not.
    const bool turnedOff =
        toolState != AnnotationUIData::ToolState::On &&
        (!m_CachedExternalToolStateData || m_CachedExternalToolStateData->annotationUIData.toolState != toolState);
    // When the user closes the dialog, `OnStateChanged` clears `m_IsOpen` before its `Off` record
    // reaches the store, so that record does not start a second close here.
    if (turnedOff && m_IsOpen) {
        m_FilterDropdown->SetValueSilently(0);
        m_CurrentFilterType = AnnotationUIData::FilterType::All;
        // The active dialog is checked again when the call runs, since another one may have opened
        // by then and must not be closed.
        GetScene().Defer(*this, [] {
            if (UIStateManager::current().stateData().activeDialog == DialogType::AnnotationTool)
                Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
        });
    }
    // While another flow has taken the tool away (the table-top placement in AR), the button cannot bring it back.
    const bool available = data.annotationUIData.toolState != AnnotationUIData::ToolState::NotAvailable;
    if (available != m_ToolAvailable) {
        m_ToolAvailable = available;
        UpdateButtonInteractable();
    }
    m_CachedExternalToolStateData = data;
}

// The value is clamped to the three choices before the cast, so 5 becomes 2. The enumerators must
// keep the order in which `Build` lists the choices. The list is rebuilt from
// `m_CurrentFilterType` at once, without waiting for the dispatch.
void AnnotationUIController::OnFilterChanged(int value) {
    m_CurrentFilterType = static_cast<AnnotationUIData::FilterType>(std::clamp(value, 0, 2));
    AnnotationUIData data = UIStateManager::current().externalToolStateData().annotationUIData;
    data.filterIndex = m_CurrentFilterType;
    DispatchLater(data);
    UpdateAnnotationList();
    // With a topic selected, the list keeps its scroll position instead of jumping to the top.
    if (!m_SelectedTopic)
        ScrollToTopLater();
}

// Suppose topic A is tapped at 10.0 s with nothing selected: it is selected. A tap at 10.3 s finds
// it selected only 0.3 s later and asks for its view. A tap at 12.0 s is too late for that and
// deselects it, noting A in `m_LastSelectedTopic`. One more at 12.2 s then selects A again and
// asks for its view. The first tap of all cannot count as a double, because the stored time starts
// at -1e9.
void AnnotationUIController::OnRowClicked(std::int64_t topicId, double clickTime) {
    const UIStateManager& store = UIStateManager::current();
    AnnotationUIData data = store.externalToolStateData().annotationUIData;
    // Timed by the clicks themselves: two clicks that a slow frame brings together are still as far apart as they were.
    const double sinceLast = clickTime - std::exchange(m_LastSelectionTime, clickTime);
    if (m_SelectedTopic == topicId) {
        if (sinceLast < k_DoubleTapSeconds) {
            data.SetGotoViewTopic(topicId);
        } else {
            data.selectedTopic.reset();
            m_LastSelectedTopic = topicId;
            data.SetGotoViewTopic(std::nullopt);
        }
    } else {
        if (!m_SelectedTopic && m_LastSelectedTopic == topicId && sinceLast < k_DoubleTapSeconds)
            data.SetGotoViewTopic(topicId);
        data.selectedTopic = topicId;
        m_LastSelectedTopic.reset();
    }
    // In walk mode a new view request is replaced by a message, but the change of selection in
    // `data` still goes through.
    if (store.walkStateData().walkEnabled &&
        data.hasGotoViewTopicChanged(store.externalToolStateData().annotationUIData)) {
        Dispatcher::Dispatch(ActionTypes::SetStatusInstructionMode, false);
        Dispatcher::Dispatch(ActionTypes::SetStatusMessage, "Exit walk mode to enable \"Go to View\".");
        data.SetGotoViewTopic(std::nullopt);
    }
    // Dispatched at once, unlike in the store's event handlers, so this method must not be called
    // from inside a store event.
    Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
}

// Rebuilds the whole list: hides the rows in use, filters and sorts the record, adds rows if the
// pool is too small, and refills from the top. After five topics, a list of three leaves two rows
// hidden for later use.
void AnnotationUIController::UpdateAnnotationList() {
    const UIStateManager& store = UIStateManager::current();
    const AnnotationData& record = store.annotationData();
    for (std::size_t index = 0; index < m_RowsInUse; ++index)
        m_Rows[index]->Owner().SetActive(false);
    m_RowsInUse = 0;
    // A selected topic that is gone from the list is no longer selected: one that was listed before, or one that the
    // record holds but the filter hides. A topic that this viewer has just made may be selected before the feed
    // brings it, and stays selected.
    const auto dropLostSelection = [&](const std::set<std::int64_t>& shownNow) {
        const bool lost =
            m_SelectedTopic && !shownNow.contains(*m_SelectedTopic) &&
            (m_ShownTopicIds.contains(*m_SelectedTopic) ||
             std::ranges::any_of(record.topics, [&](const TopicPtr& topic) { return topic->Id == *m_SelectedTopic; }));
        // Replaced only after `lost` is known, since that test needs the previous set. With 7
        // selected, going from {5, 7} to {5} loses it; a selected 9 that neither the old set nor
        // the record holds is kept.
        m_ShownTopicIds = shownNow;
        if (!lost)
            return;
        AnnotationUIData data = store.externalToolStateData().annotationUIData;
        data.selectedTopic.reset();
        DispatchLater(data);
    };
    // Tests the unfiltered record, so the message stands for a project without topics, not for a
    // filter that matches none.
    if (record.topics.empty()) {
        m_EmptyMsg->Owner().SetActive(true);
        dropLostSelection({});
        return;
    }
    m_EmptyMsg->Owner().SetActive(false);

    const auto& user = store.sessionStateData().sessionState.user;
    const AnnotationData shown =
        AnnotationUIData::Sort(AnnotationUIData::Filter(m_CurrentFilterType, record, user ? user->UserId : ""));
    // Each row is subscribed once, when it is made. Reused rows keep that subscription, so a click
    // is not handled twice.
    while (m_Rows.size() < shown.topics.size()) {
        auto& row = AnnotationListItemUIController::Build(*m_List, m_Clock);
        m_Subscriptions +=
            row.OnClick.Subscribe([this](std::int64_t id, double clickTime) { OnRowClicked(id, clickTime); });
        m_Rows.emplace_back(row);
    }
    const UIStateData& ui = store.stateData();
    for (const TopicPtr& topic : shown.topics) {
        AnnotationListItemUIController& row = *m_Rows[m_RowsInUse++];
        row.Owner().SetActive(true);
        // The counter has already moved on, hence the minus one: the first topic gets index 0.
        // This keeps the order on screen equal to the sorted order.
        row.Owner().SetSiblingIndex(static_cast<int>(m_RowsInUse - 1));
        row.TopicId = topic->Id;
        const auto& author = topic->CreationAuthor;
        row.SetUser(author ? author->FullName : "", ui.PaletteColor(author ? author->ColorIndex : -1));
        row.SetTime(topic->CreationDateTicks != 0 ? topic->CreationDate() : DateTime::Min());
        // The comments keep the order they have in `shown`. The first gives the row its text and
        // the rest count as replies, so four comments make three replies. A topic without comments
        // gets zero, not minus one.
        std::vector<TopicCommentPtr> thread;
        for (const TopicCommentPtr& comment : shown.comments) {
            if (comment->TopicId == topic->Id)
                thread.push_back(comment);
        }
        row.SetText(thread.empty() ? "" : thread.front()->Comment);
        row.SetReplyCount(thread.empty() ? 0 : static_cast<int>(thread.size()) - 1);
        row.SelectComment(m_SelectedTopic == topic->Id);
    }
    std::set<std::int64_t> shownNow;
    for (const TopicPtr& topic : shown.topics)
        shownNow.insert(topic->Id);
    dropLostSelection(shownNow);
}

// Changes only this controller's marks and scroll position and dispatches nothing, so it can run
// inside a store event. An empty id matches no row: all marks are cleared and nothing scrolls.
void AnnotationUIController::TopicSelected(std::optional<std::int64_t> topicId) {
    m_SelectedTopic = topicId;
    for (const auto* row : Rows())
        const_cast<AnnotationListItemUIController*>(row)->SelectComment(topicId == row->TopicId);
    // A topic picked on the model may be far down the list.
    const auto rows = Rows();
    const auto row = std::ranges::find_if(rows, [&](const auto* item) { return topicId == item->TopicId; });
    if (row == rows.end() || !m_ScrollRect)
        return;
    // Handles are captured instead of pointers because a rebuild may hide or remove the row before
    // this runs.
    GetScene().Defer(*this, [scroll = m_ScrollRect, selected = Handle<AnnotationListItemUIController>(**row)] {
        if (scroll && selected && selected->Owner().IsActive())
            scroll->ScrollIntoView(selected->GetWidget());
    });
}

void AnnotationUIController::ScrollToTopLater() {
    GetScene().Defer(*this, [scroll = m_ScrollRect] {
        if (scroll)
            scroll->SetOffset(0);
    });
}

// The record is captured by value and is sent as it stood at the call.
void AnnotationUIController::DispatchLater(AnnotationUIData data) {
    GetScene().Defer(*this, [data] { Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data); });
}

} // namespace Quarn

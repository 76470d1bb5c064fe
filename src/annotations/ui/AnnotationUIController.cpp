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

#include <algorithm>

namespace Quarn {
namespace {

using namespace Ui;

constexpr float k_ListHeight = 420;

} // namespace

AnnotationUIController& AnnotationUIController::Build(ShellLayout& shell, std::shared_ptr<ITimeSource> clock) {
    const Theme& theme = GetTheme();
    Widget& button =
        shell.AddButton(ButtonSlot::Annotations, DialogButton("Annotations", "forum", DialogType::AnnotationTool));
    button.Owner().SetActive(false);
    Element window =
        ShellDialog("Annotations",
                    {Row({Choice("Filter", {"All", "For you", "Resolved"}).Grow(), IconButton("Fold", "unfold_less")})
                         .Gap(theme.grid / 2),
                     Column({Body("No annotations yet").Named("Empty").Tint(theme.textMuted).Hidden(),
                             ScrollList("List").Gap(theme.grid).Grow().MaxHeight(k_ListHeight)})
                         .Named("Body")
                         .Gap(theme.grid)
                         .Grow(),
                     Row({Caption("The list is folded away").Tint(theme.textMuted).Grow(),
                          TextButton("Unfold", "Show", ButtonKind::Quiet, "unfold_more")})
                         .Named("Fold Bar")
                         .Hidden()})
            .With<AnnotationUIController>(std::move(clock), Handle<Widget>(button));
    return shell.AddDialog(DialogType::AnnotationTool, DialogPlace::BesideLeftBar, window)
        .Owner()
        .Get<AnnotationUIController>();
}

AnnotationUIController::AnnotationUIController(std::shared_ptr<ITimeSource> clock, Handle<Widget> button)
    : m_Clock(std::move(clock)), m_Button(std::move(button)) {
    Widget& widget = GetWidget();
    SceneObject& object = widget.Owner();
    m_List = object.FindDescendant("List")->FindDescendant("Content")->Get<Widget>();
    m_EmptyMsg = object.FindDescendant("Empty")->Get<Widget>();
    m_FilterDropdown = object.FindDescendant("Filter")->Get<DropDown>();
    m_Body = object.FindDescendant("Body")->Get<Widget>();
    m_FoldoutBar = object.FindDescendant("Fold Bar")->Get<Widget>();
    m_FoldoutButton = object.FindDescendant("Fold")->Get<Button>();
    m_Subscriptions += m_FoldoutButton->clicked.Subscribe([this] { SetFolded(true); });
    m_Subscriptions += object.FindDescendant("Unfold")->Get<Button>().clicked.Subscribe([this] { SetFolded(false); });
    m_Subscriptions += m_FilterDropdown->valueChanged.Subscribe([this](int value) { OnFilterChanged(value); });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& s) { OnStateChanged(s); });
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe(
        [this](const UIProjectStateData& s) { OnProjectStateChanged(s); });
    m_Subscriptions += UIStateManager::externalToolChanged.Subscribe(
        [this](const ExternalToolStateData& d) { OnExternalToolChanged(d); });
    m_Subscriptions += UIStateManager::annotationDataChanged.Subscribe([this] { UpdateAnnotationList(); });
}

std::vector<AnnotationListItemUIController*> AnnotationUIController::Rows() const {
    std::vector<AnnotationListItemUIController*> rows;
    for (std::size_t index = 0; index < m_RowsInUse; ++index)
        rows.push_back(m_Rows[index].Get());
    return rows;
}

bool AnnotationUIController::IsEmptyShown() const {
    return m_EmptyMsg->Owner().IsActiveSelf();
}

void AnnotationUIController::OnProjectStateChanged(const UIProjectStateData& state) {
    if (!state.HasOpenProject() || !m_Button)
        return;
    const auto [serverId, projectId] = AnnotationsUtils::SplitServerProjectId(state.activeProject->serverProjectId());
    m_Button->Owner().SetActive(AnnotationsUtils::IsCloudProject(serverId));
}

void AnnotationUIController::SetFolded(bool folded) {
    m_IsFolded = folded;
    m_Body->Owner().SetActive(!folded);
    m_FoldoutBar->Owner().SetActive(folded);
    m_FoldoutButton->Owner().SetActive(!folded && !m_VREnable);
}

void AnnotationUIController::OnStateChanged(const UIStateData& state) {
    // Folding is for the screen, where the list may hide the model; the board in VR keeps it open.
    if (state.VREnable != m_VREnable) {
        m_VREnable = state.VREnable;
        SetFolded(false);
    }
    const bool open = state.activeDialog == DialogType::AnnotationTool;
    if (open == m_IsOpen)
        return;
    m_IsOpen = open;
    AnnotationUIData data;
    data.toolState = open ? AnnotationUIData::ToolState::On : AnnotationUIData::ToolState::Off;
    if (!open)
        m_FilterDropdown->SetValueSilently(0);
    m_CurrentFilterType = AnnotationUIData::FilterType::All;
    DispatchLater(data);
    if (open)
        UpdateAnnotationList();
}

void AnnotationUIController::OnExternalToolChanged(const ExternalToolStateData& data) {
    if (m_CachedExternalToolStateData == data)
        return;
    const auto& selected = data.annotationUIData.selectedTopic;
    if (!m_CachedExternalToolStateData || m_CachedExternalToolStateData->annotationUIData.selectedTopic != selected)
        TopicSelected(selected);
    m_CachedExternalToolStateData = data;
}

void AnnotationUIController::OnFilterChanged(int value) {
    m_CurrentFilterType = static_cast<AnnotationUIData::FilterType>(std::clamp(value, 0, 2));
    AnnotationUIData data = UIStateManager::current().externalToolStateData().annotationUIData;
    data.filterIndex = m_CurrentFilterType;
    DispatchLater(data);
    UpdateAnnotationList();
}

void AnnotationUIController::OnRowClicked(std::int64_t topicId) {
    const UIStateManager& store = UIStateManager::current();
    AnnotationUIData data = store.externalToolStateData().annotationUIData;
    const double now = std::chrono::duration<double>(m_Clock->Monotonic()).count();
    const double sinceLast = now - m_LastSelectionTime;
    m_LastSelectionTime = now;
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
    if (store.walkStateData().walkEnabled &&
        data.hasGotoViewTopicChanged(store.externalToolStateData().annotationUIData)) {
        Dispatcher::Dispatch(ActionTypes::SetStatusInstructionMode, false);
        Dispatcher::Dispatch(ActionTypes::SetStatusMessage, "Exit walk mode to enable \"Go to View\".");
        data.SetGotoViewTopic(std::nullopt);
    }
    Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
}

void AnnotationUIController::UpdateAnnotationList() {
    const UIStateManager& store = UIStateManager::current();
    const AnnotationData& record = store.annotationData();
    for (std::size_t index = 0; index < m_RowsInUse; ++index)
        m_Rows[index]->Owner().SetActive(false);
    m_RowsInUse = 0;
    if (record.topics.empty()) {
        m_EmptyMsg->Owner().SetActive(true);
        if (m_SelectedTopic && m_ShownTopicIds.contains(*m_SelectedTopic)) {
            AnnotationUIData data = store.externalToolStateData().annotationUIData;
            data.selectedTopic.reset();
            DispatchLater(data);
        }
        m_ShownTopicIds.clear();
        return;
    }
    m_EmptyMsg->Owner().SetActive(false);

    const auto& user = store.sessionStateData().sessionState.user;
    const AnnotationData shown =
        AnnotationUIData::Sort(AnnotationUIData::Filter(m_CurrentFilterType, record, user ? user->UserId : ""));
    while (m_Rows.size() < shown.topics.size()) {
        auto& row = AnnotationListItemUIController::Build(*m_List, m_Clock);
        m_Subscriptions += row.OnClick.Subscribe([this](std::int64_t id) { OnRowClicked(id); });
        m_Rows.emplace_back(row);
    }
    const UIStateData& ui = store.stateData();
    for (const TopicPtr& topic : shown.topics) {
        AnnotationListItemUIController& row = *m_Rows[m_RowsInUse++];
        row.Owner().SetActive(true);
        row.Owner().SetSiblingIndex(static_cast<int>(m_RowsInUse - 1));
        row.TopicId = topic->Id;
        const auto& author = topic->CreationAuthor;
        row.SetUser(author ? author->FullName : "", ui.PaletteColor(author ? author->ColorIndex : -1));
        row.SetTime(topic->CreationDateTicks != 0 ? topic->CreationDate() : DateTime::Min());
        std::vector<TopicCommentPtr> thread;
        for (const TopicCommentPtr& comment : shown.comments) {
            if (comment->TopicId == topic->Id)
                thread.push_back(comment);
        }
        row.SetText(thread.empty() ? "" : thread.front()->Comment);
        row.SetReplyCount(thread.empty() ? 0 : static_cast<int>(thread.size()) - 1);
        row.SelectComment(m_SelectedTopic == topic->Id);
    }
    // A selected topic that is gone from the list is no longer selected.
    const bool selectionShown =
        std::ranges::any_of(shown.topics, [&](const TopicPtr& topic) { return m_SelectedTopic == topic->Id; });
    if (m_SelectedTopic && !selectionShown) {
        AnnotationUIData data = store.externalToolStateData().annotationUIData;
        data.selectedTopic.reset();
        DispatchLater(data);
    }
}

void AnnotationUIController::TopicSelected(std::optional<std::int64_t> topicId) {
    m_SelectedTopic = topicId;
    for (const auto* row : Rows())
        const_cast<AnnotationListItemUIController*>(row)->SelectComment(topicId == row->TopicId);
}

void AnnotationUIController::DispatchLater(AnnotationUIData data) {
    GetScene().Defer(*this, [data] { Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data); });
}

} // namespace Quarn

/*
 * Keeps the project list in step with the store. Clicks, typing and sorting are dispatched as
 * actions; the resulting state, session and project records come back through three handlers,
 * which compare them with cached members and update what differs. Session records fill a pool of
 * reusable rows, which are then filtered and, last, sorted; that order matters because sorting
 * takes only the rows left visible. A row is therefore no lasting handle on a project, and the
 * active and highlighted rows are looked up again by server id after each refill.
 */
#include "app/shell/screens/LandingScreenUIController.h"

#include "app/state/UIStateManager.h"
#include "app/state/interfaces/ShellInterfaces.h"
#include "core/Text.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/DropDown.h"
#include "engine/widgets/controls/ScrollView.h"
#include "engine/widgets/controls/TextField.h"
#include "touch_ui/UIConfig.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quarn {
namespace {

constexpr float k_RegularColumnSize = 180;
constexpr float k_SmallColumnSize = 108;
constexpr float k_CollaboratorRegularColumnSize = 260;
constexpr float k_CollaboratorSmallColumnSize = 212;

// Parallel to the tab names listed in the constructor: entry i is the type for m_Tabs[i], so the
// two lists must change together.
constexpr ProjectServerType k_TabTypes[] = {ProjectServerType::All, ProjectServerType::Local,
                                            ProjectServerType::Network, ProjectServerType::Cloud};

// Reduces a collation result to its direction, whatever its size, before it is multiplied by the
// sort direction: Sign(-7) is 0 - 1 = -1.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

template <class T>
int Compare(const T& a, const T& b) {
    // Needs only operator< and avoids subtraction, which wraps for unsigned sizes: Compare(2, 5)
    // is -1, whereas 2 - 5 in std::size_t is a huge positive number.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// Each lookup is dereferenced at once, so the widget tree must be complete, with these names,
// before the controller is created. The store is subscribed to here, while the controls are wired
// up in OnStart.
LandingScreenUIController::LandingScreenUIController(LandingScreenServices services) : m_Services(std::move(services)) {
    Widget& widget = GetWidget();
    m_ScrollRect = widget.Find("Table/List")->Owner().Get<ScrollView>();
    m_ScrollViewContent = *widget.Find("Table/List/Content");
    m_TableContainer = *widget.Find("Table");
    m_Header = *widget.Find("Table/Header");
    m_NoProjectPanel = *widget.Find("No Projects");
    m_FetchingProjectsPanel = *widget.Find("Fetching Projects");
    m_ProjectOption = *widget.Find("Project Options");
    m_TapDetector = *widget.Find("Tap Catcher");
    m_SearchInput = widget.Find("Top/Search")->Owner().Get<TextField>();
    m_SortDropdown = widget.Find("Top/Sort")->Owner().Get<DropDown>();
    m_CloudSettingDebugInfo = widget.Find("Environment")->Owner().Get<Label>();
    for (const char* tab : {"All", "Local", "Network", "Cloud"})
        m_Tabs.emplace_back(widget.Find(std::string("Tabs/") + tab)->Owner().Get<Button>());

    m_ProjectOption->Owner().SetActive(false);
    m_TapDetector->Owner().SetActive(false);
    m_Subscriptions +=
        UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnStateChanged(state); });
    m_Subscriptions += UIStateManager::sessionStateChanged.Subscribe(
        [this](const UISessionStateData& session) { OnSessionChanged(session); });
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe(
        [this](const UIProjectStateData& project) { OnProjectChanged(project); });
}

void LandingScreenUIController::OnStart() {
    // A press on the catcher clears the chosen project as well as the dialog type. It is the
    // cleared project that makes OnStateChanged hide the pop-up and the catcher itself.
    m_Subscriptions += m_TapDetector->On(PointerAction::Down).Subscribe([](const PointerEvent&) {
        Dispatcher::Dispatch(ActionTypes::SetOptionProject, RuntimeProject::Empty());
        Dispatcher::Dispatch(ActionTypes::OpenOptionDialog, OptionDialogType::None);
    });
    for (std::size_t index = 0; index < m_Tabs.size(); ++index) {
        const ProjectServerType type = k_TabTypes[index];
        m_Subscriptions += m_Tabs[index]->clicked.Subscribe([this, type] { OnTabClicked(type); });
    }
    m_Subscriptions +=
        m_SearchInput->textChanged.Subscribe([this](std::string text) { OnSearchChanged(std::move(text)); });
    // Movement is off while the search field is selected and on again afterwards. The navigation
    // state is copied from the store first, so its other fields go back unchanged.
    const auto setMoving = [](bool moveEnabled) {
        NavigationState state = UIStateManager::current().stateData().navigationState;
        state.moveEnabled = moveEnabled;
        Dispatcher::Dispatch(ActionTypes::SetNavigationState, state);
    };
    m_Subscriptions += m_SearchInput->selected.Subscribe([setMoving] { setMoving(false); });
    m_Subscriptions += m_SearchInput->deselected.Subscribe([setMoving] { setMoving(true); });
    // Index 1 is the second choice in the layout's list, the name. A choice made here is always
    // ascending; only a column header can reverse the order.
    m_Subscriptions += m_SortDropdown->valueChanged.Subscribe([](int index) {
        const ProjectSortField field = index == 1 ? ProjectSortField::SortByName : ProjectSortField::SortByDate;
        Dispatcher::Dispatch(ActionTypes::SetProjectSortMethod,
                             ProjectListSortData{.sortField = field, .method = ProjectSortMethod::Ascending});
    });
    const std::pair<const char*, ProjectSortField> headers[] = {
        {"Name", ProjectSortField::SortByName},
        {"Server", ProjectSortField::SortByServer},
        {"Organization", ProjectSortField::SortByOrganization},
        {"Last Updated", ProjectSortField::SortByDate},
        {"Collaborators", ProjectSortField::SortByCollaborators}};
    for (const auto& [name, field] : headers) {
        Button& header = m_Header->Find(name)->Owner().Get<Button>();
        m_Subscriptions += header.clicked.Subscribe([this, field = field] { OnSortHeaderClicked(field); });
    }
    Button& download = m_ProjectOption->Find("Buttons/Download")->Owner().Get<Button>();
    m_Subscriptions += download.clicked.Subscribe([this] {
        // The local copy keeps naming the same project even if a state change replaces
        // m_CurrentSelectedProject while the action is being handled.
        const RuntimeProjectPtr project = m_CurrentSelectedProject;
        if (!project || project == RuntimeProject::Empty())
            return;
        // The download marks the project as downloaded once it has completed.
        Dispatcher::Dispatch(ActionTypes::DownloadProject, project);
    });
    Button& remove = m_ProjectOption->Find("Buttons/Delete")->Owner().Get<Button>();
    m_Subscriptions += remove.clicked.Subscribe([this] {
        const RuntimeProjectPtr project = m_CurrentSelectedProject;
        if (project && project != RuntimeProject::Empty())
            Dispatcher::Dispatch(ActionTypes::RemoveProject, project);
    });
    m_NoProjectPanel->Owner().SetActive(false);
    ShowSortArrows();
}

// UpdateColumns records the width it worked with, so the comparison settles after one pass. While
// another dialog is active it returns before recording, and a changed width is tried again each
// frame until the landing screen is back.
void LandingScreenUIController::OnUpdate() {
    // The table's width follows the screen's; the columns share it.
    if (UIStateManager::HasCurrent() && m_TableContainer->LocalRect().Width() != m_TableWidth)
        UpdateColumns();
}

// Reads the content's children and not the pool, so the rows come in their present order on
// screen; the stable sort in SortProjects then leaves equal rows as they stand.
std::vector<ProjectListItem*> LandingScreenUIController::ShownRows() const {
    std::vector<ProjectListItem*> rows;
    for (SceneObject& child : m_ScrollViewContent->Owner().Children()) {
        if (auto* row = child.Find<ProjectListItem>(); row && child.IsActiveSelf())
            rows.push_back(row);
    }
    return rows;
}

// Sees active rows only: a project that the filter hides has no row as far as the callers are
// concerned, and they get null.
ProjectListItem* LandingScreenUIController::FindRow(const std::string& serverProjectId) const {
    for (const auto& row : m_ProjectListItems) {
        if (row && row->Owner().IsActiveSelf() && row->room().IsRoomOf(serverProjectId))
            return row.Get();
    }
    return nullptr;
}

ProjectListItem* LandingScreenUIController::FindRow(const RuntimeProjectPtr& project) const {
    // A refreshed list holds new objects for the same projects, so rows are matched by the project's identity.
    if (!project || project == RuntimeProject::Empty())
        return nullptr;
    return FindRow(project->serverProjectId());
}

void LandingScreenUIController::OnProjectOpenButtonClick(const RuntimeProjectPtr& project) {
    const UIStateManager& store = UIStateManager::current();
    const UIProjectStateData& current = store.projectStateData();
    // The row's project may be another object for the open one, made by a refresh of the list.
    if (IsSameProject(current.activeProject, project)) {
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
        return;
    }
    Dispatcher::Dispatch(ActionTypes::DisableWalk);
    // current is only a reference, so the record to open is copied out and given its project and
    // thumbnail before the dispatch that closes the old project.
    UIProjectStateData opening = current;
    opening.activeProject = project;
    opening.activeProjectThumbnail = LoadThumbnail(*project);
    // With project A open and B clicked, the sequence is: message for A, close A, message for B,
    // close the dialogs, open B, reset the measuring tool. With nothing open it starts at the
    // message for B.
    if (current.HasOpenProject()) {
        const RuntimeProjectPtr open = current.activeProject;
        Dispatcher::Dispatch(ActionTypes::SetStatusMessage, "Closing " + open->name() + "...");
        Dispatcher::Dispatch(ActionTypes::CloseProject, open);
    }
    Dispatcher::Dispatch(ActionTypes::SetStatusMessage, "Opening " + project->name() + "...");
    Dispatcher::Dispatch(ActionTypes::CloseAllDialogs);
    Dispatcher::Dispatch(ActionTypes::OpenProject, opening);
    Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, MeasureToolStateData{});
}

// Works as a toggle: a second click for the same project closes the pop-up, and a click for
// another one moves it there. The widgets themselves change in OnStateChanged, once the store has
// taken the new selection.
void LandingScreenUIController::OnOptionButtonClick(const RuntimeProjectPtr& project) {
    const UIStateData& state = UIStateManager::current().stateData();
    if (state.activeOptionDialog == OptionDialogType::ProjectOptions &&
        IsSameProject(state.selectedProjectOption, project)) {
        Dispatcher::Dispatch(ActionTypes::SetOptionProject, RuntimeProject::Empty());
        Dispatcher::Dispatch(ActionTypes::OpenOptionDialog, OptionDialogType::None);
    } else {
        Dispatcher::Dispatch(ActionTypes::SetOptionProject, project);
        Dispatcher::Dispatch(ActionTypes::OpenOptionDialog, OptionDialogType::ProjectOptions);
    }
}

void LandingScreenUIController::OnSearchChanged(std::string text) {
    // Each keystroke restarts the wait, so only the text left standing for k_SearchDelay seconds
    // is dispatched. The lambda captures nothing and takes the text as a parameter on purpose:
    // parameters are copied into the coroutine's frame, whereas captures would stay in the
    // temporary lambda object, which is gone by the time the routine resumes.
    RestartRoutine(m_SearchRoutine, [](std::string search) -> Routine {
        co_await Seconds{k_SearchDelay};
        // The tab is read from the store after the wait, not before, so a tab chosen during the
        // delay is not undone by the search.
        ProjectListFilterData filter{
            .projectServerType = UIStateManager::current().stateData().landingScreenFilterData.projectServerType,
            .searchString = std::move(search)};
        Dispatcher::Dispatch(ActionTypes::SetLandingScreenFilter, filter);
    }(std::move(text)));
}

void LandingScreenUIController::OnTabClicked(ProjectServerType type) {
    ProjectListFilterData filter = UIStateManager::current().stateData().landingScreenFilterData;
    // Only the type is replaced; the copied filter keeps the search text that the store holds.
    filter.projectServerType = type;
    Dispatcher::Dispatch(ActionTypes::SetLandingScreenFilter, filter);
}

void LandingScreenUIController::OnSortHeaderClicked(ProjectSortField field) {
    const ProjectListSortData& current = m_CurrentProjectSortData;
    // Descending needs both the same column and an ascending order now. Clicking Name while sorted
    // by date gives ascending, a second click descending, a third ascending again.
    const bool descending = current.sortField == field && current.method == ProjectSortMethod::Ascending;
    Dispatcher::Dispatch(
        ActionTypes::SetProjectSortMethod,
        ProjectListSortData{.sortField = field,
                            .method = descending ? ProjectSortMethod::Descending : ProjectSortMethod::Ascending});
}

void LandingScreenUIController::OnStateChanged(const UIStateData& state) {
    // The objects are compared here, not the identities, so a new object for the same project also
    // runs this branch and refreshes the pop-up. The old highlight goes first because the old row
    // may be the very one highlighted next.
    if (state.selectedProjectOption != m_CurrentSelectedProject) {
        if (ProjectListItem* last = m_LastHighlightedItem.Get())
            last->SetHighlighted(false);
        m_LastHighlightedItem = nullptr;
        ProjectListItem* row = FindRow(state.selectedProjectOption);
        if (row) {
            row->SetHighlighted(true);
            m_LastHighlightedItem = *row;
            PlaceOptions(*row);
            m_ScrollRect->StopMotion();
            FillOptions(state.selectedProjectOption);
        }
        // No row, no pop-up: the project may have left the list meanwhile.
        m_ProjectOption->Owner().SetActive(row != nullptr);
        m_TapDetector->Owner().SetActive(row != nullptr);
        m_CurrentSelectedProject = state.selectedProjectOption;
        m_CurrentOptionIndex = state.projectOptionIndex;
    } else if (state.projectOptionIndex != m_CurrentOptionIndex) {
        // The same project with a new index: the texts and buttons are refreshed in place, without
        // moving the pop-up.
        FillOptions(state.selectedProjectOption);
        m_CurrentOptionIndex = state.projectOptionIndex;
    }

    if (m_CurrentFilterData.Update(state.landingScreenFilterData)) {
        // A changed filter starts the list at the top. The jump is made here and not in
        // FilterProjectList, because UpdateProjectItems calls that method too, and a session
        // update must not move the view.
        m_ScrollRect->SetOffset(0);
        FilterProjectList(state.landingScreenFilterData);
        if (state.landingScreenFilterData.projectServerType != m_CurrentServerType) {
            m_CurrentServerType = state.landingScreenFilterData.projectServerType;
            SelectTab(m_CurrentServerType);
        }
    }

    if (state.activeDialog == DialogType::LandingScreen &&
        state.navigationState.navigationMode != m_CurrentNavigationMode) {
        // Remembered only while this screen is the active dialog, so a mode change made elsewhere
        // is still outstanding, and gets applied, when the screen is next open.
        m_CurrentNavigationMode = state.navigationState.navigationMode;
        // In a headset the list stands higher, out of the way of the controllers' rays at rest.
        Widget& screen = GetWidget();
        const float top = m_CurrentNavigationMode == NavigationMode::VR ? k_VRLayoutOffsetUp : 0.0f;
        const float bottom = m_CurrentNavigationMode == NavigationMode::VR ? screen.OffsetMin().y : 0.0f;
        screen.SetOffsets({screen.OffsetMin().x, bottom}, {screen.OffsetMax().x, top});
    }

    if (m_Qualifier.Update(state.display.screenSizeQualifier)) {
        for (const auto& row : m_ProjectListItems) {
            if (row)
                row->SetScreenSize(state.display.screenSizeQualifier);
        }
    }
    UpdateColumns();
    UpdatePanels();
}

void LandingScreenUIController::OnSessionChanged(const UISessionStateData& data) {
    const SessionState& session = data.sessionState;
    // An empty m_LoginState counts as a change, so the first record is always handled. The new
    // state is stored before the check further down, which lets the record that reports the login
    // fill the rows in the same call.
    if (!m_LoginState || *m_LoginState != session.loggedState) {
        if (session.loggedState == LoginState::LoggedOut) {
            ClearRows();
            m_NoProjectPanel->Owner().SetActive(false);
            m_FetchingProjectsPanel->Owner().SetActive(false);
        } else if (session.loggedState == LoginState::LoggedIn) {
            m_NoProjectPanel->Owner().SetActive(false);
            m_FetchingProjectsPanel->Owner().SetActive(true);
        }
        m_LoginState = session.loggedState;
    }
    if (m_LoginState != LoginState::LoggedIn)
        return;

    const std::string environment = m_Services.environmentText ? m_Services.environmentText() : std::string();
    m_CloudSettingDebugInfo->SetText(environment);
    m_CloudSettingDebugInfo->Owner().SetActive(!environment.empty());

    UpdateProjectItems(session.rooms);
    if (session.rooms == m_Rooms) {
        UpdatePanels();
    } else {
        m_Rooms = session.rooms;
    }
}

void LandingScreenUIController::OnProjectChanged(const UIProjectStateData& project) {
    if (project.activeProject != m_CurrentActiveProject) {
        m_CurrentActiveProject = project.activeProject;
        m_ActiveProjectListItem = FindRow(project.activeProject);
    }
    if (ProjectListItem* row = m_ActiveProjectListItem.Get()) {
        if (project.activeProjectThumbnail && project.activeProjectThumbnail != row->projectThumbnail()) {
            row->SetThumbnail(project.activeProjectThumbnail);
            // The cache has to learn the new picture as well: UpdateProjectItems takes each row's
            // picture from LoadThumbnail, which would otherwise bring the older one back at the
            // next session update.
            m_Thumbnails[project.activeProject->serverProjectId()] = project.activeProjectThumbnail;
        }
    }
    if (!(project.projectSortData == m_CurrentProjectSortData)) {
        m_CurrentProjectSortData = project.projectSortData;
        ShowSortArrows();
        m_ScrollRect->SetOffset(0);
        SortProjects();
    }
}

// Rows are reused by position and never destroyed here. With 5 rows and 3 rooms, rows 0 to 2 are
// filled and rows 3 and 4 are switched off; with 5 rows and 7 rooms, two more are built when the
// index reaches the pool's size. m_FilledRows marks where the current rooms end.
void LandingScreenUIController::UpdateProjectItems(const SharedList<ProjectRoom>& rooms) {
    const UIStateData& state = UIStateManager::current().stateData();
    // The notice is only kept or taken down here, never brought up: it stays while a request is
    // pending and no room has arrived.
    if (m_FetchingProjectsPanel->Owner().IsActiveSelf())
        m_FetchingProjectsPanel->Owner().SetActive(
            state.progressData.progressState != ProgressState::NoPendingRequest && rooms.empty());

    // The store's list is shared by every record: sort a copy.
    std::vector<ProjectRoom> sorted = rooms.ToVector();
    // Newest first, and rooms with equal dates keep the store's order. Every room must carry a
    // project, as the pointer is followed unchecked.
    std::stable_sort(sorted.begin(), sorted.end(), [](const ProjectRoom& a, const ProjectRoom& b) {
        return a.project->lastPublished() > b.project->lastPublished();
    });
    m_FilledRows = sorted.size();
    for (std::size_t index = 0; index < sorted.size() || index < m_ProjectListItems.size(); ++index) {
        if (index == m_ProjectListItems.size()) {
            ProjectListItem& row = ProjectListItem::Build(*m_ScrollViewContent, m_Services.clock);
            // Row signals have a set of their own, so ClearRows can drop them with the rows and
            // leave the screen's other subscriptions alone. They are connected once per row; the
            // click passes the project, so a refilled row needs no new connection.
            m_RowSubscriptions += row.projectItemClicked.Subscribe(
                [this](const RuntimeProjectPtr& project) { OnProjectOpenButtonClick(project); });
            m_RowSubscriptions += row.optionButtonClicked.Subscribe(
                [this](const RuntimeProjectPtr& project) { OnOptionButtonClick(project); });
            row.SetScreenSize(state.display.screenSizeQualifier);
            row.SetColumns(m_Columns);
            m_ProjectListItems.emplace_back(row);
        }
        ProjectListItem& row = *m_ProjectListItems[index];
        if (index < sorted.size()) {
            // Each filled row is made visible again, even if the last filter hid it; the filter
            // step at the end decides afresh.
            row.Owner().SetActive(true);
            row.SetRoom(sorted[index], LoadThumbnail(*sorted[index].project));
        } else {
            row.Owner().SetActive(false);
            row.SetHighlighted(false);
        }
    }
    // Rows now hold other projects: find the active and highlighted ones again.
    m_ActiveProjectListItem = FindRow(m_CurrentActiveProject);
    if (ProjectListItem* last = m_LastHighlightedItem.Get())
        last->SetHighlighted(false);
    // Both lookups have to run before the filter, since FindRow passes over inactive rows and
    // would lose a project that the filter is about to hide.
    m_LastHighlightedItem = FindRow(m_CurrentSelectedProject);
    if (ProjectListItem* highlighted = m_LastHighlightedItem.Get())
        highlighted->SetHighlighted(true);
    // FilterProjectList ends by sorting, so the rows are sorted once on either path.
    if (m_CurrentFilterData)
        FilterProjectList(*m_CurrentFilterData);
    else
        SortProjects();
}

void LandingScreenUIController::FilterProjectList(const ProjectListFilterData& filter) {
    // A search of nothing but blanks counts as no search and matches every name.
    const bool searching = !IsBlank(filter.searchString);
    // Surplus rows hold no current room and stay hidden, or removed projects would come back.
    for (std::size_t index = 0; index < m_FilledRows && index < m_ProjectListItems.size(); ++index) {
        ProjectListItem* row = m_ProjectListItems[index].Get();
        if (!row || !row->project())
            continue;
        // Kind and name must both match: "tow" under the Local tab keeps a local project called
        // Town Hall, since case is ignored, and hides a local one called Library.
        const bool kindMatches = HasFlag(filter.projectServerType, row->projectServerType());
        const bool nameMatches = !searching || ContainsIgnoringCase(row->project()->name(), filter.searchString);
        const bool shown = kindMatches && nameMatches;
        row->Owner().SetActive(shown);
        // Passed on even when the search is empty, so the text of an earlier search does not
        // linger in the row.
        if (shown)
            row->SetHighlightString(filter.searchString);
    }
    // Keep the order that the header shows, without moving the view.
    SortProjects();
}

void LandingScreenUIController::SortProjects() {
    std::vector<ProjectListItem*> rows = ShownRows();
    if (rows.empty())
        return;
    // Multiplying by m reverses a comparison for descending order, while ties stay 0 and keep
    // their place in the stable sort.
    const int m = m_CurrentProjectSortData.method == ProjectSortMethod::Ascending ? 1 : -1;
    const ProjectSortField field = m_CurrentProjectSortData.sortField;
    const auto compare = [m, field](const ProjectListItem* a, const ProjectListItem* b) {
        const RuntimeProject& first = *a->project();
        const RuntimeProject& second = *b->project();
        switch (field) {
        case ProjectSortField::SortByName:
        case ProjectSortField::SortByOrganization:
            return m * Sign(Collate(first.name(), second.name()));
        case ProjectSortField::SortByServer:
            return m * Sign(Collate(first.host().ServerName, second.host().ServerName));
        case ProjectSortField::SortByCollaborators:
            // Ascending means most collaborators first, hence the minus sign: for 5 users against
            // 2, Compare gives 1, and -1 * 1 = -1 puts the row with 5 in front.
            return -m * Compare(a->room().users.size(), b->room().users.size());
        case ProjectSortField::SortByDate:
            break;
        }
        // The operands are swapped so that ascending shows the newest first: if the first project
        // is the later one, Compare(second, first) is -1 and it goes in front.
        return m * Compare(second.lastPublished(), first.lastPublished());
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const ProjectListItem* a, const ProjectListItem* b) { return compare(a, b) < 0; });
    int position = 0;
    for (ProjectListItem* row : rows)
        row->Owner().SetSiblingIndex(position++);
}

// Fixed widths are taken from the table first and the name column gets what is left. The method
// does nothing while the screen is not on show, and m_TableWidth is then left as it was, which
// OnUpdate relies on to try again.
void LandingScreenUIController::UpdateColumns() {
    const UIStateData& state = UIStateManager::current().stateData();
    if (state.activeDialog != DialogType::LandingScreen || !Owner().IsActive())
        return;
    const bool vr = state.navigationState.navigationMode == NavigationMode::VR;
    const ScreenSizeQualifier qualifier = state.display.screenSizeQualifier;
    m_TableWidth = m_TableContainer->LocalRect().Width();
    ProjectListColumns columns;
    float column = k_RegularColumnSize;
    float collaborators = k_CollaboratorRegularColumnSize;
    float remaining = m_TableWidth;
    // A headset gets the middle layout whatever the screen size: no organization, but the server
    // is kept. Only a small screen outside VR loses the server column too.
    if (qualifier < ScreenSizeQualifier::Large || vr) {
        column = k_SmallColumnSize;
        columns.showOrganization = false;
        if (qualifier > ScreenSizeQualifier::Small || vr) {
            columns.showServer = true;
            // Two small columns remain beside the collaborators, server and last updated: a table
            // of 1200 leaves 1200 - (260 + 216) = 724 for the name.
            remaining = m_TableWidth - (collaborators + 2 * k_SmallColumnSize);
        } else {
            collaborators = k_CollaboratorSmallColumnSize;
            columns.showServer = false;
            // Only last updated remains beside the narrower collaborators column: a table of 600
            // leaves 600 - (108 + 212) = 280.
            remaining = m_TableWidth - (k_SmallColumnSize + collaborators);
        }
    } else {
        // All three regular columns are shown: a table of 1200 leaves 1200 - (260 + 540) = 400.
        remaining = m_TableWidth - (collaborators + 3 * k_RegularColumnSize);
    }
    // A table narrower than its fixed columns would give a negative width: on a small screen 300 -
    // 320 = -20 becomes 0.
    columns.name = std::max(0.0f, remaining);
    columns.server = column;
    columns.organization = column;
    columns.lastUpdated = column;
    columns.collaborators = collaborators;
    // This runs on every state change, so headers and rows are touched only when the layout
    // differs. Rows built later receive m_Columns in UpdateProjectItems.
    if (columns == m_Columns)
        return;
    m_Columns = columns;
    const auto setHeader = [&](const char* name, float width, bool shown) {
        Widget* header = m_Header->Find(name);
        header->SetWidth(width);
        header->Owner().SetActive(shown);
    };
    setHeader("Name", columns.name, true);
    setHeader("Server", columns.server, columns.showServer);
    setHeader("Organization", columns.organization, columns.showOrganization);
    setHeader("Last Updated", columns.lastUpdated, true);
    setHeader("Collaborators", columns.collaborators, true);
    for (const auto& row : m_ProjectListItems) {
        if (row)
            row->SetColumns(columns);
    }
}

void LandingScreenUIController::ShowSortArrows() {
    const std::pair<const char*, ProjectSortField> headers[] = {
        {"Name", ProjectSortField::SortByName},
        {"Server", ProjectSortField::SortByServer},
        {"Organization", ProjectSortField::SortByOrganization},
        {"Last Updated", ProjectSortField::SortByDate},
        {"Collaborators", ProjectSortField::SortByCollaborators}};
    for (const auto& [name, field] : headers) {
        Widget* arrow = m_Header->Find(std::string(name) + "/Arrow");
        if (!arrow)
            continue;
        const bool current = field == m_CurrentProjectSortData.sortField;
        arrow->Owner().SetActive(current);
        // The icon points down at angle 0, which stands for ascending; half a turn makes it point
        // up for descending.
        arrow->SetAngle(m_CurrentProjectSortData.method == ProjectSortMethod::Descending ? 180.0f : 0.0f);
    }
}

void LandingScreenUIController::SelectTab(ProjectServerType type) {
    // Types are compared for equality and not as flags, so choosing All lights its own tab and not
    // the other three.
    for (std::size_t index = 0; index < m_Tabs.size(); ++index)
        m_Tabs[index]->SetOn(k_TabTypes[index] == type);
}

void LandingScreenUIController::FillOptions(const RuntimeProjectPtr& project) {
    Widget& options = *m_ProjectOption;
    const auto setText = [&](const char* name, const std::string& text) {
        options.Find(name)->Owner().Get<Label>().SetText(text);
    };
    Button& download = options.Find("Buttons/Download")->Owner().Get<Button>();
    Button& remove = options.Find("Buttons/Delete")->Owner().Get<Button>();
    // Without a project the texts are emptied and both buttons disabled, so nothing of the
    // previous project stays on view.
    if (!project || project == RuntimeProject::Empty()) {
        for (const char* name : {"Title", "Server", "Organization", "Date"})
            setText(name, "");
        download.SetInteractable(false);
        remove.SetInteractable(false);
        return;
    }
    setText("Title", project->name());
    setText("Server", project->description());
    const auto& organization = project->GetQuarnProject().Organization;
    setText("Organization", organization && !organization->Name.empty() ? organization->Name : "None");
    const CivilTime published = project->lastPublished().ToCivil();
    // Zero padding keeps the date at a fixed width: year 2024, month 3, day 7 becomes 2024-03-07.
    setText("Date", fmt::format("{:04}-{:02}-{:02}", published.year, published.month, published.day));
    download.SetInteractable(project->isAvailableOnline());
    // Delete needs local data to remove. If the service callback is not set, the button stays
    // disabled.
    remove.SetInteractable(m_Services.hasLocalData && m_Services.hasLocalData(*project));
}

void LandingScreenUIController::PlaceOptions(const ProjectListItem& row) {
    // Beside the row's option button; raised when it would leave the list at the bottom.
    Widget& popUp = *m_ProjectOption;
    const Rect rowRect = row.GetWidget().ScreenRect();
    const Rect list = m_ScrollRect->GetWidget().ScreenRect();
    const Rect screen = GetWidget().ScreenRect();
    // Screen units for one local unit: a screen 2000 wide with a local width of 1000 gives 2. The
    // lower bound of 1 prevents a division by zero before the first layout.
    const float scale = GetWidget().ScreenRect().Width() / std::max(1.0f, GetWidget().LocalRect().Width());
    const Vec2 size = popUp.LocalRect().Size() * scale;
    float top = rowRect.max.y;
    // Y grows upwards here. With the list's bottom at 100, a row from 150 to 210 and a pop-up 300
    // high, 210 - 300 = -90 lies below the list, so top becomes max(400, 450) = 450 and the pop-up
    // stands on the row's lower edge. For a row cut off by the list's bottom, the list's edge is
    // used instead.
    if (top - size.y < list.min.y)
        top = std::max(list.min.y + size.y, rowRect.min.y + size.y);
    // Leaves 56 local units free at the row's right end. The position computed next is the
    // pop-up's centre, hence the half sizes, and the clamp keeps both side edges on the screen.
    const float right = rowRect.max.x - 56 * scale;
    popUp.SetScreenPosition(
        {std::clamp(right - size.x / 2, screen.min.x + size.x / 2, screen.max.x - size.x / 2), top - size.y / 2});
}

// Used on logout. Besides destroying the rows it resets everything that refers to them, so the
// next login builds the pool from nothing.
void LandingScreenUIController::ClearRows() {
    for (const auto& row : m_ProjectListItems) {
        if (row)
            row->Owner().Destroy();
    }
    m_ProjectListItems.clear();
    m_RowSubscriptions.Clear();
    // With a count of 0, a filter change that arrives while logged out touches no row.
    m_FilledRows = 0;
    // The rows that these named are gone.
    m_LastHighlightedItem = nullptr;
    m_ActiveProjectListItem = nullptr;
    m_Rooms = {};
    m_ProjectOption->Owner().SetActive(false);
    m_TapDetector->Owner().SetActive(false);
}

void LandingScreenUIController::UpdatePanels() {
    const UIStateManager& store = UIStateManager::current();
    const SessionState& session = store.sessionStateData().sessionState;
    if (session.loggedState != LoginState::LoggedIn) {
        m_NoProjectPanel->Owner().SetActive(false);
        return;
    }
    // An empty list alone proves nothing: the notice also waits until no request is pending and
    // the list is reported as ready, or it would appear while projects are still being fetched.
    const bool none = store.stateData().progressData.progressState == ProgressState::NoPendingRequest &&
                      session.rooms.empty() && session.projectListState == ProjectListState::Ready;
    m_NoProjectPanel->Owner().SetActive(none);
    if (none)
        m_FetchingProjectsPanel->Owner().SetActive(false);
}

// The cache is keyed by server id, so it still serves when a refresh brings new objects for the
// same projects. This matters because every session update asks for the picture of each room.
std::shared_ptr<Texture> LandingScreenUIController::LoadThumbnail(const RuntimeProject& project) {
    if (!m_Services.thumbnails)
        return nullptr;
    const std::string key = project.serverProjectId();
    const auto cached = m_Thumbnails.find(key);
    if (cached != m_Thumbnails.end())
        return cached->second;
    std::shared_ptr<Texture> thumbnail = m_Services.thumbnails->LoadThumbnailForProject(project);
    // An empty result is stored too, so a project without a picture is not looked up again;
    // OnProjectChanged replaces the entry once the open project has one.
    m_Thumbnails[key] = thumbnail;
    return thumbnail;
}

} // namespace Quarn

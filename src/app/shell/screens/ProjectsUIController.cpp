/*
 * Builds a dialog that lists the session's projects with an option panel for one of them, and the
 * button that toggles the dialog. Session changes fill the rows, while UI state changes show, hide
 * and refill the panel. Clicks alter nothing here directly: they are dispatched as actions, and
 * their results come back through the same state events. Widgets are found by the names given in
 * Layout, so those names and the lookups in the constructor and ShowOptions have to change
 * together.
 */
#include "app/shell/screens/ProjectsUIController.h"

#include "app/shell/buttons/ShellElements.h"
#include "app/shell/layout/ShellPlaces.h"
#include "app/shell/screens/ProjectListItem.h"
#include "app/state/UIStateManager.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quarn {

using namespace Ui;

// The option panel starts hidden and sits below the scrolling rows; OnState alone switches it on.
// The controller is attached to the finished dialog, since its constructor searches the widgets
// beneath it.
Element ProjectsUIController::Layout(std::shared_ptr<ITimeSource> clock, HasLocalData hasLocalData) {
    const Theme& theme = GetTheme();
    Element options = Column({Body().Named("Option Title").Weight(FontWeight::Medium),
                              Caption().Named("Option Status").Tint(theme.textMuted),
                              Caption().Named("Option Date").Tint(theme.textMuted),
                              Caption().Named("Option Server").Tint(theme.textMuted),
                              Row({TextButton("Download", "Download", ButtonKind::Normal, "download"),
                                   TextButton("Delete", "Delete", ButtonKind::Danger, "delete")})
                                  .Gap(theme.grid)})
                          .Named("Project Options")
                          .Gap(theme.grid / 2)
                          .Hidden();
    return ShellDialog("Projects", {ScrollList("Project Rows").Grow().MaxHeight(320), std::move(options)})
        .Width(2 * ShellMetrics::k_DialogWidth)
        .Gap(theme.grid)
        .With<ProjectsUIController>(std::move(clock), std::move(hasLocalData));
}

Element ProjectsUIController::DialogButton() {
    return TextButton("Projects Dialog", "Projects", ButtonKind::Quiet, "folder").With<ProjectsDialogButton>();
}

// Needs a Button on the same owner, which DialogButton provides by attaching this part to a
// TextButton.
ProjectsDialogButton::ProjectsDialogButton() : m_Button(Owner().Get<Button>()) {
    m_Subscriptions += m_Button->clicked.Subscribe([] {
        // Whether the dialog is open is read at the click, before the dispatch changes it. Both
        // decisions below rest on that one value, so closing the dialog also closes its option
        // panel, while opening leaves the option dialog alone.
        const bool open = UIStateManager::current().stateData().activeDialog == DialogType::Projects;
        Dispatcher::Dispatch(ActionTypes::OpenDialog, open ? DialogType::None : DialogType::Projects);
        if (open)
            Dispatcher::Dispatch(ActionTypes::OpenOptionDialog, OptionDialogType::None);
    });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe(
        [this](const UIStateData& state) { m_Button->SetOn(state.activeDialog == DialogType::Projects); });
    m_Subscriptions += UIStateManager::sessionStateChanged.Subscribe([this](const UISessionStateData& data) {
        // Any login state other than LoggedIn, including one in between, disables the button.
        m_Button->SetInteractable(data.sessionState.loggedState == LoginState::LoggedIn);
    });
}

ProjectsUIController::ProjectsUIController(std::shared_ptr<ITimeSource> clock, HasLocalData hasLocalData)
    : m_Clock(std::move(clock)), m_HasLocalData(std::move(hasLocalData)) {
    Widget& widget = GetWidget();
    // The list and the panel are found before the subscriptions are made, because the handlers
    // dereference both without a check.
    m_List = *widget.Find("Project Rows/Content");
    m_Options = widget.Find("Project Options");
    m_Subscriptions += widget.Find("Download")->Owner().Get<Button>().clicked.Subscribe([this] {
        // The project is read at the click, so one subscription serves whichever project the panel
        // shows by then. With none chosen, the click does nothing.
        if (m_OptionProject)
            Dispatcher::Dispatch(ActionTypes::DownloadProject, m_OptionProject);
    });
    m_Subscriptions += widget.Find("Delete")->Owner().Get<Button>().clicked.Subscribe([this] {
        if (m_OptionProject)
            Dispatcher::Dispatch(ActionTypes::RemoveProject, m_OptionProject);
    });
    m_Subscriptions += UIStateManager::sessionStateChanged.Subscribe(
        [this](const UISessionStateData& session) { OnSession(session); });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnState(state); });
}

// Fills the rows from the session's rooms. Without a login it returns at once and leaves the rows
// as they were.
void ProjectsUIController::OnSession(const UISessionStateData& data) {
    if (data.sessionState.loggedState != LoginState::LoggedIn)
        return;
    std::vector<ProjectRoom> rooms = data.sessionState.rooms.ToVector();
    // Rooms without a project have to go before the sort, whose comparison dereferences the
    // project.
    std::erase_if(rooms, [](const ProjectRoom& room) { return !room.project; });
    // Newest first; the stable sort keeps projects with equal dates in the session's order, so
    // they don't swap places between updates.
    std::ranges::stable_sort(rooms, [](const ProjectRoom& a, const ProjectRoom& b) {
        return a.project->lastPublished() > b.project->lastPublished();
    });
    // Rows are only added, never removed. After 3 rooms and then 2, no row is built, and the loop
    // below hides the third. The handlers are subscribed once per row and take the project from
    // the event, so they stay right when the row is reused for another project.
    while (m_Rows.size() < rooms.size()) {
        ProjectListItem& row = ProjectListItem::Build(*m_List, m_Clock);
        m_Subscriptions += row.projectItemClicked.Subscribe([](const RuntimeProjectPtr& project) {
            // Starts from a copy of the current record, so that fields other than activeProject
            // keep their values.
            UIProjectStateData record = UIStateManager::current().projectStateData();
            record.activeProject = project;
            Dispatcher::Dispatch(ActionTypes::OpenProject, record);
        });
        m_Subscriptions += row.optionButtonClicked.Subscribe([](const RuntimeProjectPtr& project) {
            const UIStateData& state = UIStateManager::current().stateData();
            // A second click on the options of the same project closes the panel; a click on
            // another project's options moves the panel there.
            if (state.activeOptionDialog == OptionDialogType::ProjectOptions &&
                IsSameProject(state.selectedProjectOption, project)) {
                Dispatcher::Dispatch(ActionTypes::OpenOptionDialog, OptionDialogType::None);
                return;
            }
            // The project is chosen before the panel opens, so the panel doesn't first appear with
            // the previous project.
            Dispatcher::Dispatch(ActionTypes::SetOptionProject, project);
            Dispatcher::Dispatch(ActionTypes::OpenOptionDialog, OptionDialogType::ProjectOptions);
        });
        m_Rows.push_back(row);
    }
    for (std::size_t index = 0; index < m_Rows.size(); ++index) {
        ProjectListItem* row = m_Rows[index].Get();
        if (!row)
            continue;
        const bool shown = index < rooms.size();
        row->Owner().SetActive(shown);
        if (shown)
            row->SetRoom(rooms[index], nullptr);
    }
}

void ProjectsUIController::OnState(const UIStateData& state) {
    const bool showsOptions = state.activeOptionDialog == OptionDialogType::ProjectOptions;
    m_Options->Owner().SetActive(showsOptions);
    // Visibility is set above this exit, so the panel can reopen for an unchanged project. The
    // text is refilled only when the project or the option index differs from the last one seen.
    if (state.selectedProjectOption == m_OptionProject && state.projectOptionIndex == m_OptionIndex)
        return;
    m_OptionProject = state.selectedProjectOption;
    m_OptionIndex = state.projectOptionIndex;
    ShowOptions(m_OptionProject);
}

// Fills the panel. A null project, or one with an empty server id, gives blank texts and two
// disabled buttons.
void ProjectsUIController::ShowOptions(const RuntimeProjectPtr& project) {
    Widget& options = *m_Options;
    const auto setText = [&](const char* name, std::string text) {
        options.Find(name)->Owner().Get<Label>().SetText(std::move(text));
    };
    Button& download = options.Find("Download")->Owner().Get<Button>();
    Button& remove = options.Find("Delete")->Owner().Get<Button>();
    const bool known = project && !project->serverProjectId().empty();
    setText("Option Title", known ? project->name() : std::string());
    setText("Option Status", {});
    setText("Option Server", known ? project->description() : std::string());
    std::string date;
    if (known) {
        const CivilTime published = project->lastPublished().ToCivil();
        // Pads with zeros: 7 March 2024 becomes 2024-03-07.
        date = fmt::format("{:04}-{:02}-{:02}", published.year, published.month, published.day);
    }
    setText("Option Date", date);
    download.SetInteractable(known && project->isAvailableOnline());
    // An empty m_HasLocalData counts as no local data, and the check before the call keeps an
    // empty std::function from throwing.
    remove.SetInteractable(known && m_HasLocalData && m_HasLocalData(*project));
}

// Gives the rows in list order, skipping hidden ones and handles whose row is gone. It asks for
// the row's own active flag, so a closed dialog does not by itself empty the result.
std::vector<ProjectListItem*> ProjectsUIController::ShownRows() const {
    std::vector<ProjectListItem*> rows;
    for (const Handle<ProjectListItem>& row : m_Rows) {
        if (row && row->Owner().IsActiveSelf())
            rows.push_back(row.Get());
    }
    return rows;
}

} // namespace Quarn

#pragma once

#include "app/shell/screens/ProjectListItem.h"
#include "app/state/LastSeen.h"
#include "app/state/records/NavigationState.h"
#include "app/state/records/SharedList.h"
#include "app/state/records/UISessionStateData.h"

#include <functional>
#include <map>

namespace Quarn {

class Button;
class DropDown;
class IThumbnailController;
class MorvanePipelineFactory;
class ScrollView;
class ShellLayout;
class TextField;
struct UIProjectStateData;
struct UIStateData;

/// What the landing screen needs besides the store.
struct LandingScreenServices {
    std::shared_ptr<ITimeSource> clock;
    /// May be none: rows then show the template's picture.
    IThumbnailController* thumbnails = nullptr;
    /// Whether a project has files on this device. None counts as never.
    std::function<bool(RuntimeProject&)> hasLocalData;
    /// The line that names a cloud other than production, or empty.
    std::function<std::string()> environmentText;
};

/// The first screen that a signed-in user sees: the projects of the session's rooms, with search, server tabs and
/// sorting, an option pop-up per project, and the actions that open one.
class LandingScreenUIController final : public WidgetPart {
public:
    static constexpr double k_SearchDelay = 0.2;
    /// How far the screen's top edge rises in VR mode.
    static constexpr float k_VRLayoutOffsetUp = 500;

    /// Builds the screen in the shell, where it is shown while it is the active dialog.
    static LandingScreenUIController& Build(ShellLayout& shell, LandingScreenServices services);

    explicit LandingScreenUIController(LandingScreenServices services);

    /// The rows that show, top to bottom.
    std::vector<ProjectListItem*> ShownRows() const;
    ProjectListItem* FindRow(const std::string& serverProjectId) const;
    const ProjectListColumns& Columns() const { return m_Columns; }
    /// What the screen and its rows listen to. It is the same at every sign-in with the same projects.
    std::size_t SubscriptionCount() const { return m_Subscriptions.Count() + m_RowSubscriptions.Count(); }

private:
    void OnStart() override;
    void OnUpdate() override;

    void OnStateChanged(const UIStateData& state);
    void OnSessionChanged(const UISessionStateData& session);
    void OnProjectChanged(const UIProjectStateData& project);

    void OnProjectOpenButtonClick(const RuntimeProjectPtr& project);
    void OnOptionButtonClick(const RuntimeProjectPtr& project);
    void OnSearchChanged(std::string text);
    void OnTabClicked(ProjectServerType type);
    void OnSortHeaderClicked(ProjectSortField field);

    void UpdateProjectItems(const SharedList<ProjectRoom>& rooms);
    void FilterProjectList(const ProjectListFilterData& filter);
    void SortProjects();
    void UpdateColumns();
    void ShowSortArrows();
    void SelectTab(ProjectServerType type);
    void FillOptions(const RuntimeProjectPtr& project);
    void PlaceOptions(const ProjectListItem& row);
    void ClearRows();
    void UpdatePanels();
    ProjectListItem* FindRow(const RuntimeProjectPtr& project) const;
    std::shared_ptr<Texture> LoadThumbnail(const RuntimeProject& project);

    LandingScreenServices m_Services;

    Handle<ScrollView> m_ScrollRect;
    Handle<Widget> m_ScrollViewContent;
    Handle<Widget> m_TableContainer;
    Handle<Widget> m_Header;
    Handle<Widget> m_NoProjectPanel;
    Handle<Widget> m_FetchingProjectsPanel;
    Handle<Widget> m_ProjectOption;
    Handle<Widget> m_TapDetector;
    Handle<TextField> m_SearchInput;
    Handle<DropDown> m_SortDropdown;
    Handle<Label> m_CloudSettingDebugInfo;
    std::vector<Handle<Button>> m_Tabs;

    std::vector<Handle<ProjectListItem>> m_ProjectListItems;
    /// The rows that hold a room of the current list; those after them are surplus.
    std::size_t m_FilledRows = 0;
    RuntimeProjectPtr m_CurrentActiveProject = RuntimeProject::Empty();
    RuntimeProjectPtr m_CurrentSelectedProject = RuntimeProject::Empty();
    int m_CurrentOptionIndex = 0;
    Handle<ProjectListItem> m_LastHighlightedItem;
    Handle<ProjectListItem> m_ActiveProjectListItem;
    LastSeen<ProjectListFilterData> m_CurrentFilterData;
    /// None until the first filter, so that the tab of the starting filter is shown as chosen too.
    ProjectServerType m_CurrentServerType = ProjectServerType::None;
    std::optional<LoginState> m_LoginState;
    SharedList<ProjectRoom> m_Rooms;
    ProjectListSortData m_CurrentProjectSortData;
    LastSeen<ScreenSizeQualifier> m_Qualifier;
    ProjectListColumns m_Columns;
    float m_TableWidth = -1;
    NavigationMode m_CurrentNavigationMode = NavigationMode::Orbit;
    RoutineHandle m_SearchRoutine;
    /// Decoded once: rows are filled again at every change of the session.
    std::map<std::string, std::shared_ptr<Texture>> m_Thumbnails;
    Subscriptions m_Subscriptions;
    /// Those of the rows, which end with them at logout.
    Subscriptions m_RowSubscriptions;
};

} // namespace Quarn

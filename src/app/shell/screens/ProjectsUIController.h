#pragma once

#include "engine/widgets/WidgetPart.h"
#include "engine/widgets/builder/Element.h"
#include "services/projectserver/RuntimeProject.h"

#include <functional>
#include <memory>
#include <vector>

namespace Quarn {

class Button;
class ITimeSource;
class ProjectListItem;
struct UISessionStateData;
struct UIStateData;

/// The older project dialog: the session's projects, newest first, in the landing screen's rows, and an option panel
/// of its own. Nothing opens it yet.
class ProjectsUIController final : public WidgetPart {
public:
    using HasLocalData = std::function<bool(RuntimeProject&)>;

    /// The dialog, a shell window for `DialogType::Projects`.
    static Ui::Element Layout(std::shared_ptr<ITimeSource> clock, HasLocalData hasLocalData);
    /// The button that opens and closes it.
    static Ui::Element DialogButton();

    ProjectsUIController(std::shared_ptr<ITimeSource> clock, HasLocalData hasLocalData);

    std::vector<ProjectListItem*> ShownRows() const;

private:
    void OnSession(const UISessionStateData& session);
    void OnState(const UIStateData& state);
    void ShowOptions(const RuntimeProjectPtr& project);

    std::shared_ptr<ITimeSource> m_Clock;
    HasLocalData m_HasLocalData;
    Handle<Widget> m_List;
    Handle<Widget> m_Options;
    std::vector<Handle<ProjectListItem>> m_Rows;
    RuntimeProjectPtr m_OptionProject;
    int m_OptionIndex = -1;
    Subscriptions m_Subscriptions;
};

/// Opens and closes the older project dialog while somebody is signed in.
class ProjectsDialogButton final : public WidgetPart {
public:
    ProjectsDialogButton();

private:
    Handle<Button> m_Button;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn

#pragma once

#include "app/state/records/AnnotationData.h"
#include "app/state/records/AnnotationUIData.h"
#include "app/state/records/ExternalToolStateData.h"
#include "core/Subscription.h"
#include "engine/widgets/WidgetPart.h"

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Quarn {

class AnnotationListItemUIController;
class Button;
class DropDown;
class ScrollView;
class ITimeSource;
class ShellLayout;
struct UIProjectStateData;
struct UIStateData;
enum class ToolbarType;

/// The list of the open project's topics, newest activity first, filtered by All, For you or Resolved. A tap selects
/// a topic, a second one within half a second asks for its view. It reads the store's records and writes only
/// through actions.
class AnnotationUIController final : public WidgetPart {
public:
    static constexpr double k_DoubleTapSeconds = 0.5;

    /// Adds the dialog and its button (shown for cloud projects only) to the shell.
    static AnnotationUIController& Build(ShellLayout& shell, std::shared_ptr<ITimeSource> clock);

    /// The widgets that `Build` made.
    struct Parts {
        Handle<Widget> button;
        Handle<ScrollView> list;
        Handle<Widget> emptyMessage;
        Handle<DropDown> filter;
        Handle<Widget> body;
        Handle<Widget> foldBar;
        Handle<Button> fold;
        Handle<Button> unfold;
    };

    AnnotationUIController(std::shared_ptr<ITimeSource> clock, const Parts& parts);

    /// The rows in use, top to bottom.
    std::vector<AnnotationListItemUIController*> Rows() const;
    bool IsEmptyShown() const;
    /// Whether the list is folded away to a bar, leaving the dialog open.
    bool IsFolded() const { return m_IsFolded; }

private:
    void OnStateChanged(const UIStateData& state);
    void OnProjectStateChanged(const UIProjectStateData& state);
    void OnExternalToolChanged(const ExternalToolStateData& data);
    void OnFilterChanged(int value);
    void OnRowClicked(std::int64_t topicId, double clickTime);
    void UpdateAnnotationList();
    void TopicSelected(std::optional<std::int64_t> topicId);
    /// The store refuses a dispatch from inside its own events.
    void DispatchLater(AnnotationUIData data);
    void SetFolded(bool folded);
    void SwitchOtherToolsOff(ToolbarType activeToolbar);
    /// While the toolbars are on and the tool is available.
    void UpdateButtonInteractable();
    void ScrollToTopLater();

    std::shared_ptr<ITimeSource> m_Clock;
    Handle<Widget> m_Button;
    Handle<ScrollView> m_ScrollRect;
    Handle<Widget> m_List;
    Handle<Widget> m_EmptyMsg;
    Handle<DropDown> m_FilterDropdown;
    Handle<Widget> m_Body;
    Handle<Widget> m_FoldoutBar;
    Handle<Button> m_FoldoutButton;
    bool m_IsFolded = false;
    bool m_VREnable = false;
    std::vector<Handle<AnnotationListItemUIController>> m_Rows;
    std::size_t m_RowsInUse = 0;
    std::optional<std::int64_t> m_SelectedTopic;
    /// The topics of the last rebuild: a new topic may be selected before the feed brings it.
    std::set<std::int64_t> m_ShownTopicIds;
    std::optional<std::int64_t> m_LastSelectedTopic;
    double m_LastSelectionTime = -1e9;
    AnnotationUIData::FilterType m_CurrentFilterType = AnnotationUIData::FilterType::All;
    std::optional<ExternalToolStateData> m_CachedExternalToolStateData;
    bool m_IsOpen = false;
    bool m_ToolbarsEnabled = true;
    bool m_ToolAvailable = true;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn

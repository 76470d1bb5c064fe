#pragma once

#include "app/state/records/UIProjectStateData.h"
#include "app/state/records/UISessionStateData.h"
#include "app/state/records/UIStateData.h"
#include "engine/scene/Component.h"
#include "review_tools/search/SearchInput.h"

#include <optional>
#include <string>
#include <vector>

namespace Quarn {

class Button;
class ButtonControl;
class DropDown;
class FoldoutRect;
class Label;
class ShellLayout;
class TextField;
class UIStateManager;
class Widget;

/// The BIM panel: the visible parameters of the object that the local user selected, one row each, and a drop-down
/// that keeps to one parameter group or shows them all.
class BimUIController final : public Component {
public:
    static constexpr const char* k_AllInfoOption = "All Information";

    /// Builds the panel beside the right bar, shown while the BIM sub-dialog is open.
    static BimUIController& Build(ShellLayout& shell, UIStateManager& store);

    /// The panel folds to its header while the toggle is on.
    struct Foldout {
        Handle<ButtonControl> toggle;
        Handle<FoldoutRect> rect;
    };

    BimUIController(UIStateManager& store, Widget& list, DropDown& groups, Label& noSelection, TextField& search,
                    Button* cancel = nullptr, Foldout foldout = {});

    /// The rows shown, as "name: value".
    std::vector<std::string> ShownRows() const;

private:
    struct Row {
        Handle<Widget> widget;
        Handle<Label> name;
        Handle<Label> value;
        std::string group;
    };

    void OnStateChanged(const UIStateData& state);
    void OnProjectStateChanged(const UIProjectStateData& project);
    void OnSessionStateChanged(const UISessionStateData& session);
    void ShowSelection(SceneObject* selected);
    void Refresh();
    void ApplySearch(const std::string& text);
    Row& TakeRow();
    Routine ResetStoreGroup();

    UIStateManager& m_Store;
    Foldout m_Foldout;
    Handle<Widget> m_List;
    Handle<DropDown> m_BimGroupDropdown;
    Handle<Label> m_NoSelectionText;
    std::vector<Row> m_Rows;
    std::size_t m_UsedRows = 0;
    ObjectSelectionInfo m_CurrentObjectSelectionInfo;
    std::string m_CurrentBimGroup = k_AllInfoOption;
    /// Set from a new selection until the store has taken "All Information" as the group.
    bool m_IgnoreStoreGroup = false;
    std::string m_CurrentUserId;
    RoutineHandle m_ResetGroup;
    SearchInput m_SearchInput;
    std::string m_CachedSearchString;
    std::optional<DialogType> m_CurrentActiveSubDialog;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn

/*
 * Declares the component that ties the sharing controls to the store's records and the sharing
 * service. Its private handlers are driven by subscriptions, and other code can read the current
 * link from it.
 */
#pragma once

#include "app/state/records/DialogTypes.h"
#include "engine/scene/Component.h"
#include "services/projectserver/RuntimeProject.h"
#include "services/projectserver/links/SharingLinkInfo.h"

#include <optional>

namespace Quarn {

class ButtonControl;
class DialogWindow;
class Label;
class LinkSharingManager;
class SlideToggle;
class UIStateManager;

/// The open project's sharing link: fetches it when the sub-dialog opens, copies it, and switches it between
/// members only and anyone with the link.
class LinkSharingUIController final : public Component {
public:
    // References that the component does not own: each target has to outlive it.
    struct Controls {
        UIStateManager& store;
        LinkSharingManager& sharing;
        DialogWindow& window;
        ButtonControl& dialogButton;
        ButtonControl& copyLinkButton;
        SlideToggle& publicLinkToggle;
        Label& publicLinkToggleText;
        Label& linkAccessMessage;
    };

    explicit LinkSharingUIController(Controls controls);

    // Empty until a link arrives, and again after the project changes or the share button closes
    // the dialog.
    const std::optional<std::string>& Link() const { return m_Link; }

protected:
    void OnStart() override;

private:
    void OnStateChanged(DialogType activeDialog, DialogType activeSubDialog);
    void OnSessionChanged(LinkPermission permission);
    void OnProjectChanged(const RuntimeProjectPtr& project);
    void OnDialogButtonClicked();
    void OnLinkArrived(const SharingLinkInfo& info);
    void OnPermissionSet(const SharingLinkInfo& info);
    void OnToggleChanged(bool isPublic);
    void SetToggleInteractable(bool interactable);
    bool IsListed(const RuntimeProject& project) const;

    Controls m_Controls;
    DialogType m_currentActiveDialog = DialogType::None;
    LinkPermission m_currentPermission = LinkPermission::Private;
    std::optional<std::string> m_Link;
    RuntimeProjectPtr m_CurrentActiveProject = RuntimeProject::Empty();
    // Kept apart from the switch's own state, which is also off while a permission request runs.
    bool m_IsToggleEnabled = true;
    // The handlers capture this; as the last member, the set is destroyed before the fields they
    // use.
    Subscriptions m_Subscriptions;
};

} // namespace Quarn

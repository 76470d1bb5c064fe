#pragma once

#include "app/state/records/UISessionStateData.h"
#include "engine/widgets/WidgetPart.h"
#include "platform/Platform.h"
#include "syncmodel/remote/LocaleUtils.h"

namespace Quarn {

class Button;
class Label;
class ShellLayout;
class TextField;
struct UIStateData;

enum class RegionOption { None, Default, China };
enum class CloudOption { None, Default, Production, Local, Staging, Test, Other };

/// The screen before sign-in: a welcome, the login button and the choice of region; behind five clicks on a hidden
/// spot and one on the welcome, the choice of cloud.
class LoginScreenUIController final : public WidgetPart {
public:
    static constexpr int k_HiddenClicksToOpen = 5;

    /// Builds the screen in the shell, where it is shown while it is the active dialog.
    static LoginScreenUIController& Build(ShellLayout& shell, Platform platform);

    explicit LoginScreenUIController(Platform platform);

    bool IsCloudPopUpOpen() const;
    const std::string& EnvironmentText() const;

private:
    void OnStart() override;

    void UpdateSettings();
    void OnStateChanged(const UIStateData& state);
    void OnSessionChanged(const UISessionStateData& session);
    void OnLoginClicked();
    void SetRegionPopUp(bool open);
    void SetCloudPopUp(bool open);
    void ChooseRegion(RegionOption option);
    void ChooseCloud(CloudOption option);
    void CheckAddress();
    void OnCloudOk();
    void SelectCloud(CloudOption option);
    void UpdateLoginClickable();

    Platform m_Platform;

    Handle<Button> m_LoginButton;
    Handle<Button> m_RegionButton;
    Handle<Widget> m_RegionArrow;
    Handle<Label> m_RegionText;
    Handle<Label> m_WelcomeText;
    Handle<Widget> m_RegionPopUp;
    Handle<Widget> m_CloudPopUp;
    Handle<TextField> m_CloudURLInput;
    Handle<Button> m_CloudOk;
    Handle<Label> m_EnvironmentInfo;
    std::vector<std::pair<RegionOption, Handle<Button>>> m_RegionButtons;
    std::vector<std::pair<CloudOption, Handle<Button>>> m_CloudButtons;

    bool m_IsRegionPopupOpen = false;
    bool m_IsCloudPopupOpen = false;
    int m_ClickCount = 0;
    bool m_CloudOtherSelected = false;
    bool m_VREnabled = false;
    LoginState m_LoginState = LoginState::LoggedOut;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn

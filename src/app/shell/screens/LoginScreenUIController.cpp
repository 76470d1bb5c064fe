/*
 * Builds the login screen, finds its widgets by name path, and turns clicks into actions sent
 * through the Dispatcher. Data comes back by another road: UpdateSettings reads the login settings
 * from the platform, at construction and at each loginSettingChanged, while the state and session
 * events set the VR flag, the login state and the welcome text. Choosing a region dispatches at
 * once, whereas choosing a cloud only marks a button until OK is clicked. Whether a button takes
 * clicks is worked out in a few shared helpers, which must run after the flags they read have
 * changed.
 */
#include "app/shell/screens/LoginScreenUIController.h"

#include "app/shell/layout/ShellLayout.h"
#include "app/shell/screens/EnvironmentLine.h"
#include "app/state/UIStateManager.h"
#include "core/Uri.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/TextField.h"

namespace Quarn {
namespace {

using namespace Ui;

constexpr float k_CardWidth = 400;
constexpr float k_PopUpWidth = 320;

// Each name serves as the button's widget name, as its text and as the path by which the
// constructor finds it. UpdateSettings spells the region names out again for its label, so a new
// region needs a change there as well.
constexpr std::pair<RegionOption, const char*> k_Regions[] = {{RegionOption::Default, "Default"},
                                                              {RegionOption::China, "China"}};
// The order here is the order of the buttons in the pop-up. CloudOption::None has no entry, so it
// can't be chosen by a click.
constexpr std::pair<CloudOption, const char*> k_Clouds[] = {
    {CloudOption::Default, "Default"}, {CloudOption::Production, "Production"},
    {CloudOption::Local, "Local"},     {CloudOption::Staging, "Staging"},
    {CloudOption::Test, "Test"},       {CloudOption::Other, "Other"}};

// Gives no value for Default and None, which stand for no particular environment. A caller has to
// rule these out before it dereferences the result.
std::optional<CloudEnvironment> EnvironmentOf(CloudOption option) {
    switch (option) {
    case CloudOption::Production:
        return CloudEnvironment::Production;
    case CloudOption::Local:
        return CloudEnvironment::Local;
    case CloudOption::Staging:
        return CloudEnvironment::Staging;
    case CloudOption::Test:
        return CloudEnvironment::Test;
    case CloudOption::Other:
        return CloudEnvironment::Other;
    default:
        return std::nullopt;
    }
}

// The inverse of EnvironmentOf for the five real environments: Staging goes to Staging and back.
// It never yields None, and a value outside the enumeration ends up as Default.
CloudOption OptionOf(CloudEnvironment environment) {
    switch (environment) {
    case CloudEnvironment::Production:
        return CloudOption::Production;
    case CloudEnvironment::Local:
        return CloudOption::Local;
    case CloudEnvironment::Staging:
        return CloudOption::Staging;
    case CloudEnvironment::Test:
        return CloudOption::Test;
    case CloudEnvironment::Other:
        return CloudOption::Other;
    }
    return CloudOption::Default;
}

// The text is copied before the name is moved from, since both arguments need the same string.
Element Choice(std::string name) {
    const std::string text = name;
    return MenuItem(std::move(name), text);
}

Element RegionPopUp() {
    Elements choices;
    for (const auto& [option, name] : k_Regions)
        choices.push_back(Choice(name));
    // Built hidden; SetRegionPopUp is what switches it on and off later.
    return Panel("Region Pop-up", std::move(choices)).Width(200).At(Anchor::Top, {0, -8}).Hidden();
}

Element CloudPopUp() {
    const Theme& theme = GetTheme();
    Elements content{Heading("Cloud environment")};
    for (const auto& [option, name] : k_Clouds)
        content.push_back(Choice(name));
    content.push_back(Field("Address", "http://host:port"));
    content.push_back(Row({Spacer(), TextButton("Cancel", "Cancel"), TextButton("OK", "OK", ButtonKind::Primary)})
                          .Named("Buttons")
                          .Padding({0, theme.grid, 0, 0}));
    // The choices and the address are direct children of "Card", while Cancel and OK sit one level
    // deeper in "Buttons". The paths in the constructor follow this nesting, so moving an element
    // means changing its path there.
    return Area("Cloud Pop-up", {Panel("Card", std::move(content)).Width(k_PopUpWidth).At(Anchor::Center)})
        .Fill()
        .Background(theme.scrim)
        .Hidden();
}

} // namespace

// The names given to the elements are the paths that the constructor looks up. A renamed or moved
// element must be changed in both places, because the constructor dereferences what Find returns
// without a check.
LoginScreenUIController& LoginScreenUIController::Build(ShellLayout& shell, Platform platform) {
    const Theme& theme = GetTheme();
    Element card = Column({Icon("apartment").Size(56).Tint(theme.accent), Title("Morvane Viewer"),
                           Column({Paragraph().Named("Text").Tint(theme.textMuted).Align(TextAlign::Center)})
                               .Named("Welcome")
                               .Padding(theme.grid)
                               .Background(Color{0, 0, 0, 0})
                               .With<Button>(),
                           TextButton("Login", "Log in", ButtonKind::Primary).Width(240),
                           Area("Region", {Row({Caption("Region: Default").Named("Region Text").Tint(theme.textMuted),
                                                Icon("expand_more").Named("Arrow").Size(18).Tint(theme.textMuted)})
                                               .Named("Region Button")
                                               .Gap(theme.grid / 2)
                                               .Padding(theme.grid, theme.grid / 2)
                                               .Background(Color{0, 0, 0, 0})
                                               .Radius(theme.controlRadius)
                                               .With<Button>()
                                               .At(Anchor::Center),
                                           RegionPopUp()})
                               .Size(240, theme.touchTarget)})
                       .Named("Card")
                       .Width(k_CardWidth)
                       .Gap(2 * theme.grid)
                       .Across(StackAlign::Center)
                       .At(Anchor::Center, {0, 24});
    // The controller is attached to the root of the screen, so its paths start below "Login
    // Screen", as in "Card/Login".
    Element screen =
        Area(
            "Login Screen",
            {Area("Background").Fill().Background(Color{0, 0, 0, 0}), std::move(card),
             Area("Hidden").Size(theme.touchTarget).At(Anchor::BottomLeft).Background(Color{0, 0, 0, 0}).With<Button>(),
             Caption().Named("Environment").Tint(theme.textFaint).At(Anchor::Bottom, {0, 2 * theme.grid}),
             CloudPopUp()})
            .Background(theme.backdrop)
            .With<LoginScreenUIController>(std::move(platform));
    Widget& built = shell.AddDialog(DialogType::LoginScreen, DialogPlace::FullScreen, screen, ShellLayer::Screens);
    return built.Owner().Get<LoginScreenUIController>();
}

// First finds the widgets, then subscribes, and last fills in the settings. The order matters, as
// the handlers and UpdateSettings use the handles found at the top.
LoginScreenUIController::LoginScreenUIController(Platform platform) : m_Platform(std::move(platform)) {
    Widget& widget = GetWidget();
    m_LoginButton = widget.Find("Card/Login")->Owner().Get<Button>();
    m_RegionButton = widget.Find("Card/Region/Region Button")->Owner().Get<Button>();
    m_RegionArrow = *widget.Find("Card/Region/Region Button/Arrow");
    m_RegionText = widget.Find("Card/Region/Region Button/Region Text")->Owner().Get<Label>();
    m_WelcomeText = widget.Find("Card/Welcome/Text")->Owner().Get<Label>();
    m_RegionPopUp = *widget.Find("Card/Region/Region Pop-up");
    m_CloudPopUp = *widget.Find("Cloud Pop-up");
    m_CloudURLInput = widget.Find("Cloud Pop-up/Card/Address")->Owner().Get<TextField>();
    m_CloudOk = widget.Find("Cloud Pop-up/Card/Buttons/OK")->Owner().Get<Button>();
    m_EnvironmentInfo = widget.Find("Environment")->Owner().Get<Label>();
    for (const auto& [option, name] : k_Regions)
        m_RegionButtons.emplace_back(option, m_RegionPopUp->Find(name)->Owner().Get<Button>());
    for (const auto& [option, name] : k_Clouds)
        m_CloudButtons.emplace_back(option,
                                    widget.Find(std::string("Cloud Pop-up/Card/") + name)->Owner().Get<Button>());

    m_WelcomeText->SetText("Login with your Quarn account to get started");
    // The subscriptions are kept in a member because their callbacks capture this.
    m_Subscriptions += UIStateManager::loginSettingChanged.Subscribe([this] { UpdateSettings(); });
    m_Subscriptions +=
        UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnStateChanged(state); });
    m_Subscriptions += UIStateManager::sessionStateChanged.Subscribe(
        [this](const UISessionStateData& session) { OnSessionChanged(session); });

    Subscriptions& subscriptions = m_Subscriptions;
    subscriptions += m_LoginButton->clicked.Subscribe([this] { OnLoginClicked(); });
    // Using the region button breaks off a run of clicks on the hidden spot, so the count starts
    // again from zero.
    subscriptions += m_RegionButton->clicked.Subscribe([this] {
        m_ClickCount = 0;
        SetRegionPopUp(!m_IsRegionPopupOpen);
    });
    subscriptions += widget.Find("Hidden")->Owner().Get<Button>().clicked.Subscribe([this] { ++m_ClickCount; });
    subscriptions += widget.Find("Card/Welcome")->Owner().Get<Button>().clicked.Subscribe([this] {
        // The count is cleared whether or not the pop-up opens. Four hidden clicks and one on the
        // welcome open nothing, and five more hidden clicks are needed after that; six hidden
        // clicks in a row are enough too.
        if (m_ClickCount >= k_HiddenClicksToOpen)
            SetCloudPopUp(true);
        m_ClickCount = 0;
    });
    // A click beside the card closes both pop-ups and drops the hidden clicks counted so far.
    subscriptions += widget.Find("Background")->On(PointerAction::Click).Subscribe([this](const PointerEvent&) {
        m_ClickCount = 0;
        SetRegionPopUp(false);
        SetCloudPopUp(false);
    });
    // The capture copies the option out of the structured binding, so each button keeps its own
    // value after the loop has ended.
    for (const auto& [option, button] : m_RegionButtons)
        subscriptions += button->clicked.Subscribe([this, option = option] { ChooseRegion(option); });
    for (const auto& [option, button] : m_CloudButtons)
        subscriptions += button->clicked.Subscribe([this, option = option] { ChooseCloud(option); });
    // Each edit of the address can change whether OK may be clicked, so it is checked again every
    // time.
    subscriptions += m_CloudURLInput->textChanged.Subscribe([this](const std::string&) { CheckAddress(); });
    subscriptions += widget.Find("Cloud Pop-up/Card/Buttons/Cancel")->Owner().Get<Button>().clicked.Subscribe([this] {
        SetCloudPopUp(false);
    });
    subscriptions += m_CloudOk->clicked.Subscribe([this] { OnCloudOk(); });

    // Shows the settings that are already stored, without waiting for the first
    // loginSettingChanged. SelectCloud and CheckAddress run as part of it, so the cloud buttons
    // and the address field must have been found by now.
    UpdateSettings();
}

// Goes through the setters rather than only hiding the widgets, so that the flags, the arrow and
// the clickable state of the buttons agree with the closed pop-ups.
void LoginScreenUIController::OnStart() {
    SetRegionPopUp(false);
    SetCloudPopUp(false);
}

bool LoginScreenUIController::IsCloudPopUpOpen() const {
    return m_IsCloudPopupOpen;
}

const std::string& LoginScreenUIController::EnvironmentText() const {
    return m_EnvironmentInfo->Text();
}

void LoginScreenUIController::UpdateSettings() {
    const LocaleUtils locale(m_Platform);
    const EnvironmentInfo info = locale.GetEnvironmentInfo();

    // Tencent is shown as China, and any other provider as Default.
    const RegionOption region =
        info.provider == RegionUtils::Provider::Tencent ? RegionOption::China : RegionOption::Default;
    for (const auto& [option, button] : m_RegionButtons) {
        button->SetOn(option == region);
        if (option == region)
            m_RegionText->SetText(std::string("Region: ") + (region == RegionOption::China ? "China" : "Default"));
    }

    const bool stored = HasStoredEnvironment(m_Platform);
    // The environment info carries a cloud even when none was stored, so the stored flag is what
    // tells Default from an explicit choice. With Production stored, the Production button is on;
    // with nothing stored, the Default button is.
    const CloudOption cloud = stored ? OptionOf(info.cloudEnvironment) : CloudOption::Default;
    // The address goes in before SelectCloud, which ends by checking the text of the field. In the
    // other order, OK would be judged by the previous address.
    m_CloudURLInput->SetTextSilently(info.customUrl);
    SelectCloud(cloud);

    const std::string environment = EnvironmentLine(m_Platform);
    m_EnvironmentInfo->SetText(environment);
    // The label is switched off when there is no line to show.
    m_EnvironmentInfo->Owner().SetActive(!environment.empty());
}

void LoginScreenUIController::OnStateChanged(const UIStateData& state) {
    m_VREnabled = state.VREnable;
    UpdateLoginClickable();
}

// Keeps the login state for OnLoginClicked, and words the welcome for someone who was logged out
// when opening a shared link.
void LoginScreenUIController::OnSessionChanged(const UISessionStateData& session) {
    m_LoginState = session.sessionState.loggedState;
    m_WelcomeText->SetText(session.sessionState.linkShareLoggedOut
                               ? "Log in with your Quarn account to open the shared project"
                               : "Login with your Quarn account to get started");
}

void LoginScreenUIController::OnLoginClicked() {
    // A click counts while logged out and also while a login is under way, so a login can be
    // started again. In any other state it does nothing.
    if (m_LoginState != LoginState::LoggedOut && m_LoginState != LoginState::LoggingIn)
        return;
    Dispatcher::Dispatch(ActionTypes::SetStatusMessage, "Logging in...");
    Dispatcher::Dispatch(ActionTypes::Login);
}

void LoginScreenUIController::SetRegionPopUp(bool open) {
    m_IsRegionPopupOpen = open;
    m_RegionPopUp->Owner().SetActive(open);
    m_RegionArrow->Owner().Get<Picture>().SetIcon(open ? "expand_less" : "expand_more");
}

// Sets the flag first because UpdateLoginClickable reads it. While this pop-up is open, the login
// and region buttons are disabled and the region pop-up is closed, so the two pop-ups don't show
// together.
void LoginScreenUIController::SetCloudPopUp(bool open) {
    m_IsCloudPopupOpen = open;
    m_CloudPopUp->Owner().SetActive(open);
    m_RegionButton->SetInteractable(!open);
    UpdateLoginClickable();
    if (open)
        SetRegionPopUp(false);
}

// Two conditions from different sources meet here: VR mode from the state and the cloud pop-up
// from this screen. Both callers come through this method, so that one can't enable the button
// while the other condition still forbids it.
void LoginScreenUIController::UpdateLoginClickable() {
    m_LoginButton->SetInteractable(!m_VREnabled && !m_IsCloudPopupOpen);
}

// Replaces the whole login setting: the cloud becomes Production whatever it was, and only the
// custom address is carried over. With Staging stored, choosing China gives Tencent with
// Production. The region label is not touched here; UpdateSettings sets it on loginSettingChanged.
void LoginScreenUIController::ChooseRegion(RegionOption option) {
    const LocaleUtils locale(m_Platform);
    const EnvironmentInfo info{.provider = option == RegionOption::China ? RegionUtils::Provider::Tencent
                                                                         : RegionUtils::Provider::GCP,
                               .cloudEnvironment = CloudEnvironment::Production,
                               .customUrl = locale.GetCustomUrl()};
    Dispatcher::Dispatch(ActionTypes::SetLoginSetting, info);
    SetRegionPopUp(false);
}

// Only marks the choice. Nothing is dispatched before OnCloudOk.
void LoginScreenUIController::ChooseCloud(CloudOption option) {
    SelectCloud(option);
}

// Turns on the one matching button and turns the others off, which OnCloudOk relies on when it
// reads the choice back from the buttons. The address can be edited only for Other.
void LoginScreenUIController::SelectCloud(CloudOption option) {
    m_CloudOtherSelected = option == CloudOption::Other;
    m_CloudURLInput->SetInteractable(m_CloudOtherSelected);
    for (const auto& [choice, button] : m_CloudButtons)
        button->SetOn(choice == option);
    CheckAddress();
}

void LoginScreenUIController::CheckAddress() {
    // The address matters only for Other: with Staging chosen, OK can be clicked whatever the
    // field holds, but with Other the text must parse as a URI.
    m_CloudOk->SetInteractable(!m_CloudOtherSelected || Uri::Parse(m_CloudURLInput->Text()).has_value());
}

void LoginScreenUIController::OnCloudOk() {
    SetCloudPopUp(false);
    std::optional<CloudOption> chosen;
    for (const auto& [option, button] : m_CloudButtons) {
        // The buttons themselves hold the pending choice; there is no separate field for it.
        if (button->IsOn()) {
            chosen = option;
            break;
        }
    }
    if (!chosen)
        return;
    // Default deletes the stored setting instead of saving one, which matches UpdateSettings
    // showing Default when nothing is stored. Returning here also keeps Default away from
    // EnvironmentOf, which has no value for it.
    if (*chosen == CloudOption::Default) {
        Dispatcher::Dispatch(ActionTypes::DeleteCloudEnvironmentSetting);
        return;
    }
    const LocaleUtils locale(m_Platform);
    // Keeps the current provider, so choosing a cloud leaves the region alone. Dereferencing the
    // environment relies on k_Clouds having no entry for None and on Default having returned
    // above. The address is sent along for every cloud, not just for Other.
    Dispatcher::Dispatch(ActionTypes::SetLoginSetting, EnvironmentInfo{.provider = locale.GetProvider(),
                                                                       .cloudEnvironment = *EnvironmentOf(*chosen),
                                                                       .customUrl = m_CloudURLInput->Text()});
}

} // namespace Quarn

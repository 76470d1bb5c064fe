#include "touch_ui/popups/ModalPopup.h"

#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/controls/Button.h"

namespace Quarn {

ModalPopup::ModalPopup(Widget& container, Button& negativeButton, Button& positiveButton)
    : BasePopup(container),
      m_NegativeButton(&negativeButton),
      m_PositiveButton(&positiveButton),
      m_PositiveText(positiveButton.Owner().FindInChildren<Label>(Inactive::Include)),
      m_NegativeText(negativeButton.Owner().FindInChildren<Label>(Inactive::Include)),
      m_BackgroundImage(Owner().Find<Picture>()) {
    const std::vector<Label*> labels = container.Owner().FindAllInChildren<Label>(Inactive::Include);
    m_Title = labels.at(0);
    m_Body = labels.at(1);
    m_Clicks += negativeButton.clicked.Subscribe([this] { OnNegativeClick(); });
    m_Clicks += positiveButton.clicked.Subscribe([this] { OnPositiveClick(); });
    if (m_BackgroundImage)
        m_BackgroundImage->SetEnabled(false);
}

ModalPopupData ModalPopup::DefaultData() const {
    return {.title = "Alert",
            .text = "",
            .positiveText = "Ok",
            .negativeText = "",
            .positiveCallback = [] {},
            .negativeCallback = [] {},
            .fadeDuration = m_DefaultFadeDuration};
}

void ModalPopup::Display(ModalPopupData data) {
    ++m_Displays;
    m_Title->SetText(std::move(data.title));
    m_Body->SetText(std::move(data.text));
    m_PositiveText->SetText(std::move(data.positiveText));
    m_NegativeText->SetText(std::move(data.negativeText));
    m_FadeDuration = data.fadeDuration;
    positiveAction = std::move(data.positiveCallback);
    negativeAction = std::move(data.negativeCallback);
    m_NegativeButton->Owner().SetActive(!m_NegativeText->Text().empty());
    if (m_BackgroundImage)
        m_BackgroundImage->SetEnabled(true);
    StartAnimation(AnimationIn(m_FadeDuration));
}

void ModalPopup::OnPositiveClick() {
    Close(positiveAction);
}

void ModalPopup::OnNegativeClick() {
    Close(negativeAction);
}

void ModalPopup::Close(const std::function<void()>& action) {
    // The action may display another pop-up, which replaces the one running now.
    const std::function<void()> running = action;
    const uint64_t displays = m_Displays;
    if (running)
        running();
    if (m_Displays != displays)
        return;
    if (m_BackgroundImage)
        m_BackgroundImage->SetEnabled(false);
    StartAnimation(AnimationOut(m_FadeDuration));
}

} // namespace Quarn

#include "annotations/ui/AnnotationListItemUIController.h"

#include "app/shell/buttons/ShellElements.h"
#include "app/shell/utilities/UIUtils.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "touch_ui/UIConfig.h"

#include <fmt/format.h>

namespace Quarn {
namespace {

using namespace Ui;

constexpr float k_AvatarSide = 28;

} // namespace

AnnotationListItemUIController& AnnotationListItemUIController::Build(Widget& parent,
                                                                      std::shared_ptr<ITimeSource> clock) {
    const Theme& theme = GetTheme();
    Element avatar = InitialsBubble("Avatar", k_AvatarSide, theme.accent);
    Element header = Row({std::move(avatar), Body().Named("Name").Weight(FontWeight::Medium), Spacer(),
                          Caption().Named("Time").Tint(theme.textMuted)})
                         .Named("Header")
                         .Gap(theme.grid);
    Element row = ListRow("Topic Row", {Column({std::move(header), Paragraph().Named("Comment").Wrap(3),
                                                Caption().Named("Replies").Tint(theme.accent)})
                                            .Named("Body")
                                            .Gap(theme.grid / 2)
                                            .Grow()})
                      .Padding(theme.grid)
                      .Background(UIConfig::projectItemBaseColor)
                      .Radius(theme.controlRadius)
                      .With<AnnotationListItemUIController>(std::move(clock));
    return row.Build(parent).Owner().Get<AnnotationListItemUIController>();
}

AnnotationListItemUIController::AnnotationListItemUIController(std::shared_ptr<ITimeSource> clock)
    : m_Clock(std::move(clock)) {
    Widget& widget = GetWidget();
    m_UserName = widget.Find("Body/Header/Name")->Owner().Get<Label>();
    m_Initials = widget.Find("Body/Header/Avatar/Initials")->Owner().Get<Label>();
    m_Avatar = widget.Find("Body/Header/Avatar")->Owner().Get<Picture>();
    m_TimeStamp = widget.Find("Body/Header/Time")->Owner().Get<Label>();
    m_Comment = widget.Find("Body/Comment")->Owner().Get<Label>();
    m_Reply = widget.Find("Body/Replies")->Owner().Get<Label>();
    m_Clicked = Owner().Get<Button>().clicked.Subscribe([this] { OnClick.Raise(TopicId); });
}

void AnnotationListItemUIController::SetText(const std::string& comment) {
    m_Comment->SetText(comment);
}

void AnnotationListItemUIController::SetReplyCount(int count) {
    m_Reply->Owner().SetActive(count > 0);
    m_Reply->SetText(count == 1 ? "1 reply" : fmt::format("{} replies", count));
}

void AnnotationListItemUIController::SetUser(const std::string& fullName, Color color) {
    m_Avatar->SetColor(color);
    if (fullName.empty()) {
        m_Initials->SetText("NA");
        m_UserName->SetText("N/A");
        return;
    }
    m_Initials->SetText(UIUtils::CreateInitialsFor(fullName));
    m_UserName->SetText(fullName.substr(0, fullName.find(' ')));
}

void AnnotationListItemUIController::SetTime(DateTime date) {
    m_TimeStamp->Owner().SetActive(date != DateTime::Min());
    if (date != DateTime::Min())
        m_TimeStamp->SetText(UIUtils::GetTimeIntervalSinceNow(date, *m_Clock));
}

void AnnotationListItemUIController::SelectComment(bool selected) {
    Owner().Get<Button>().SetOn(selected);
}

std::string AnnotationListItemUIController::UserText() const {
    return m_UserName->Text();
}

std::string AnnotationListItemUIController::CommentText() const {
    return m_Comment->Text();
}

std::string AnnotationListItemUIController::ReplyText() const {
    return m_Reply->Owner().IsActiveSelf() ? m_Reply->Text() : std::string();
}

} // namespace Quarn

/*
 * Builds the list row for one topic and writes the topic's author, time, first comment and reply
 * count into it. `Build` collects handles to the widgets while the row is made and gives them to
 * the controller, whose setters then write through them. A click raises `OnClick` with `TopicId`,
 * which stays 0 until the caller sets it.
 */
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
    // Filled by the `Bind` and `Then` steps below as the row is built, so it has to live until
    // `row.Build` has returned.
    Parts parts;
    Element avatar =
        InitialsBubble("Avatar", k_AvatarSide, theme.accent).Bind(parts.avatar).Then([&parts](Widget& badge) {
            // The badge's own label, which the shell's element names.
            if (SceneObject* initials = badge.Owner().FindDescendant("Initials"))
                parts.initials = initials->Get<Label>();
        });
    Element header = Row({std::move(avatar), Body().Named("Name").Weight(FontWeight::Medium).Bind(parts.userName),
                          Spacer(), Caption().Named("Time").Tint(theme.textMuted).Bind(parts.timeStamp)})
                         .Named("Header")
                         .Gap(theme.grid);
    // The parts go in by reference because their handles are still empty when this description is
    // put together. The controller copies them when it is made, and so nothing refers to the local
    // afterwards.
    Element row =
        ListRow("Topic Row", {Column({std::move(header), Paragraph().Named("Comment").Wrap(3).Bind(parts.comment),
                                      Caption().Named("Replies").Tint(theme.accent).Bind(parts.reply)})
                                  .Named("Body")
                                  .Gap(theme.grid / 2)
                                  .Grow()})
            .Padding(theme.grid)
            .Background(UIConfig::projectItemBaseColor)
            .Radius(theme.controlRadius)
            .With<AnnotationListItemUIController>(std::move(clock), std::ref(parts));
    return row.Build(parent).Owner().Get<AnnotationListItemUIController>();
}

AnnotationListItemUIController::AnnotationListItemUIController(std::shared_ptr<ITimeSource> clock, const Parts& parts)
    : m_Clock(std::move(clock)),
      m_UserName(parts.userName),
      m_Initials(parts.initials),
      m_Avatar(parts.avatar),
      m_TimeStamp(parts.timeStamp),
      m_Comment(parts.comment),
      m_Reply(parts.reply) {
    // `TopicId` is read at the time of the click, so it can be set or changed after the row was
    // built. The row's object must already have its button when the controller is made.
    m_Clicked =
        Owner().Get<Button>().clicked.Subscribe([this] { OnClick.Raise(TopicId, Owner().Get<Button>().ClickTime()); });
}

void AnnotationListItemUIController::SetText(const std::string& comment) {
    m_Comment->SetText(comment);
}

void AnnotationListItemUIController::SetReplyCount(int count) {
    // The text is written even when the line is hidden, as "0 replies" for a count of 0, which is
    // why `ReplyText` asks whether the line is active.
    m_Reply->Owner().SetActive(count > 0);
    m_Reply->SetText(count == 1 ? "1 reply" : fmt::format("{} replies", count));
}

void AnnotationListItemUIController::SetUser(const std::string& fullName, Color color) {
    m_Avatar->SetColor(color);
    // The initials are looked up by name in `Build` and may not have been found; the other parts
    // are bound directly.
    if (m_Initials)
        m_Initials->SetText(fullName.empty() ? "NA" : UIUtils::CreateInitialsFor(fullName));
    // Without a space `find` gives `npos`, and `substr` then takes the whole name.
    m_UserName->SetText(fullName.empty() ? "N/A" : fullName.substr(0, fullName.find(' ')));
}

void AnnotationListItemUIController::SetTime(DateTime date) {
    // The minimum date stands for no date: the line is hidden and its text is not touched.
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
    // Asks for the flag that `SetReplyCount` sets on the line itself.
    return m_Reply->Owner().IsActiveSelf() ? m_Reply->Text() : std::string();
}

} // namespace Quarn

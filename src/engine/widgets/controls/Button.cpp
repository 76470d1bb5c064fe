#include "engine/widgets/controls/Button.h"

#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"

namespace Quarn {
namespace {

template <typename T>
T* FindInChild(const SceneObject& parent, std::string_view name) {
    for (const SceneObject& child : parent.Children()) {
        if (child.Name() == name)
            return child.Find<T>();
    }
    return nullptr;
}

} // namespace

Button::Button() {
    Listen(PointerAction::Click, [this](const PointerEvent& event) {
        m_ClickTime = event.time;
        clicked.Raise();
    });
}

void Button::SetOn(bool on) {
    m_On = on;
    ShowColors();
}

void Button::SetColors(ButtonColors off, ButtonColors on) {
    m_Colors = {off, on};
    ShowColors();
}

Label* Button::Caption() const {
    return FindInChild<Label>(Owner(), "Caption");
}

Picture* Button::Icon() const {
    return FindInChild<Picture>(Owner(), "Icon");
}

void Button::SetText(std::string text) {
    if (Label* caption = Caption())
        caption->SetText(std::move(text));
}

void Button::SetSprite(Sprite sprite) {
    if (Picture* icon = Icon())
        icon->SetSprite(std::move(sprite));
}

void Button::ShowColors() {
    if (!m_Colors)
        return;
    const ButtonColors& colors = m_On ? m_Colors->second : m_Colors->first;
    if (Picture* face = Face())
        face->SetColor(colors.face);
    for (Visual* content : std::initializer_list<Visual*>{Caption(), Icon()}) {
        if (content)
            content->SetColor(colors.content);
    }
}

} // namespace Quarn

/*
 * Finds shown widgets by name and turns actions on them into pointer and key events of the base
 * driver. An action resolves its path against the widgets shown at that moment, then asks `Reach`
 * for a point that a pointer can really hit. Only then are events sent, so a hidden, covered or
 * off-screen widget ends in an exception instead of a click that goes elsewhere. Reading text
 * needs no such point and works on covered widgets too.
 */
#include "support/engine/WidgetDriver.h"

#include "core/Text.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/widgets/controls/ScrollView.h"
#include "engine/widgets/controls/TextField.h"

#include <fmt/core.h>

namespace Quarn {
namespace {

/// Whether the object has the last of the names, and has ancestors with the others in order.
bool Matches(const SceneObject& object, std::vector<std::string_view> names) {
    // The object itself must bear the last name; without this check, anything below a matching
    // widget would match as well.
    if (object.Name() != names.back())
        return false;
    // Climbs from the object and drops a name at each match, skipping ancestors in between. For
    // "Filters/Search", a Search inside a Panel inside Filters drops Search, passes Panel and
    // drops Filters.
    for (const SceneObject* next = &object; next && !names.empty(); next = next->Parent()) {
        if (next->Name() == names.back())
            names.pop_back();
    }
    return names.empty();
}

const Label* LabelOf(const Widget& widget) {
    // A disabled label counts as no label, so its text is neither read nor clicked.
    const Label* label = widget.Owner().Find<Label>();
    return label && label->IsEnabled() ? label : nullptr;
}

} // namespace

WidgetDriver::WidgetDriver(Scene& scene, std::function<void()> step)
    : InputDriver(scene, std::move(step)), m_Scene(scene), m_Widgets(scene.System<WidgetSystem>()) {}

Widget& WidgetDriver::Find(std::string_view path) const {
    if (Widget* widget = TryFind(path))
        return *widget;
    throw std::runtime_error(fmt::format("No widget \"{}\" is shown", path));
}

std::string WidgetDriver::TextOf(std::string_view path) const {
    // A text field answers with its own content, before any label below it is considered.
    if (const TextField* field = Find(path).Owner().Find<TextField>())
        return field->Text();
    const std::vector<std::string> texts = Texts(path);
    if (texts.empty())
        throw std::runtime_error(fmt::format("The widget \"{}\" has no text", path));
    return texts.front();
}

std::vector<std::string> WidgetDriver::Texts(std::string_view path) const {
    std::vector<std::string> texts;
    for (const Widget* widget : ShownWidgets(path)) {
        if (const Label* label = LabelOf(*widget))
            texts.push_back(label->Text());
    }
    return texts;
}

bool WidgetDriver::ShowsText(std::string_view text) const {
    // The text must equal a whole label; a part of one does not count.
    return std::ranges::count(Texts(), text) > 0;
}

void WidgetDriver::ClickText(std::string_view text) {
    // Each match replaces the one before, so of several equal texts the last in the order of
    // `ShownWidgets` is clicked.
    Widget* foremost = nullptr;
    for (Widget* widget : ShownWidgets({})) {
        if (const Label* label = LabelOf(*widget); label && label->Text() == text)
            foremost = widget;
    }
    if (!foremost)
        throw std::runtime_error(fmt::format("The text \"{}\" is not shown", text));
    Click(Reach(*foremost));
}

void WidgetDriver::Hold(std::string_view path, double seconds) {
    Hover(path);
    PressMouse();
    Wait(seconds);
    ReleaseMouse();
}

void WidgetDriver::Drag(std::string_view path, Vec2 distance) {
    // Only the start is checked for being reachable; the end may lie anywhere.
    const Vec2 start = Reach(Find(path));
    Drag(start, start + distance);
}

void WidgetDriver::TypeInto(std::string_view path, std::string text) {
    Click(path);
    // Selects what the field holds, so that typing replaces it. Empty text would type nothing and
    // leave the selection, hence the Backspace.
    Chord(Key::LeftControl, Key::A);
    if (text.empty())
        HitKey(Key::Backspace);
    else
        Type(std::move(text));
}

void WidgetDriver::Choose(std::string_view path, std::string_view option) {
    Click(path);
    // Looked up after the click, since the list must be shown to be found. Options are compared by
    // the names of their objects, not by their label texts.
    const std::vector<Widget*> widgets = ShownWidgets("Drop-down list/Options/Content");
    const auto row = std::ranges::find(widgets, option,
                                       [](const Widget* widget) -> std::string_view { return widget->Owner().Name(); });
    if (row == widgets.end())
        throw std::runtime_error(fmt::format("The drop-down \"{}\" has no option \"{}\"", path, option));
    Click(Reach(**row));
}

void WidgetDriver::Chord(Key modifier, Key key) {
    // The modifier goes down first and up last, so that both the press and the release of the key
    // happen while it is held.
    PressKey(modifier);
    HitKey(key);
    ReleaseKey(modifier);
}

Image WidgetDriver::Capture() const {
    Renderer* renderer = m_Scene.FindSystem<Renderer>();
    if (!renderer)
        throw std::runtime_error("The scene has no renderer");
    return renderer->CaptureFrame();
}

Widget* WidgetDriver::TryFind(std::string_view path) const {
    // The names are views into `path` and must not outlive it.
    const std::vector<std::string_view> names = Split(path, '/');
    const std::vector<Widget*> widgets = ShownWidgets({});
    const auto found =
        std::ranges::find_if(widgets, [&](const Widget* widget) { return Matches(widget->Owner(), names); });
    return found != widgets.end() ? *found : nullptr;
}

std::vector<Widget*> WidgetDriver::ShownWidgets(std::string_view path) const {
    std::vector<Widget*> widgets;
    // A path goes through `Find`, which calls back here with an empty one. The empty case must
    // therefore not use `Find`, or the two would call each other without end.
    if (!path.empty()) {
        widgets = Find(path).Owner().FindAllInChildren<Widget>();
    } else {
        for (const Canvas* canvas : m_Widgets.RootCanvases()) {
            // Brings the layout up to date before widgets are collected, so that changes made
            // since the last frame count.
            canvas->GetWidget().LayoutNow();
            std::ranges::copy(canvas->Owner().FindAllInChildren<Widget>(), std::back_inserter(widgets));
        }
    }
    std::erase_if(widgets, [](const Widget* widget) { return !widget->IsShown(); });
    return widgets;
}

/// A label is reached through the button around it, and a panel through what it holds.
Vec2 WidgetDriver::Reach(Widget& widget) const {
    SceneObject& object = widget.Owner();
    // The search starts at the parent, so a scroll view is not asked to scroll to itself. It must
    // come before the centre is measured, because scrolling moves the widget.
    if (ScrollView* list = object.Parent() ? object.Parent()->FindInParents<ScrollView>() : nullptr)
        list->ScrollIntoView(widget);

    const Vec2 center = widget.ScreenRect().Center();
    if (!Rect{Vec2(0.0f), m_Widgets.ScreenSize()}.Contains(center))
        throw std::runtime_error(fmt::format("The widget \"{}\" is off the screen", object.Name()));
    // The hit may be inside the widget or around it; only an unrelated widget counts as in the
    // way. Hitting nothing at all is accepted.
    const std::optional<WidgetHit> hit = m_Widgets.HitTest(center);
    if (hit && !hit->widget->Owner().IsWithin(object) && !object.IsWithin(hit->widget->Owner()))
        throw std::runtime_error(
            fmt::format("A pointer on \"{}\" hits \"{}\"", object.Name(), hit->widget->Owner().Name()));
    return center;
}

} // namespace Quarn

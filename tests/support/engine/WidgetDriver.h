#pragma once

#include "engine/render/Image.h"
#include "engine/widgets/Widget.h"
#include "support/engine/InputDriver.h"

namespace Quarn {

class WidgetSystem;

/// A user who can see the interface. Widgets are found by name and worked through real input events.
///
/// A path such as "Filters/Search" names a widget somewhere below another. Only shown widgets are found; when there is
/// none, or another widget is in the way, the call throws and so fails the test.
class WidgetDriver : public InputDriver {
public:
    explicit WidgetDriver(Scene& scene, std::function<void()> step = {});

    using InputDriver::Click;
    using InputDriver::Drag;
    using InputDriver::Pinch;
    using InputDriver::Tap;

    bool IsShown(std::string_view path) const { return TryFind(path) != nullptr; }
    Widget& Find(std::string_view path) const;
    template <class T>
    T& Get(std::string_view path) const {
        return Find(path).Owner().Get<T>();
    }
    /// The widget's centre on the screen.
    Vec2 CenterOf(std::string_view path) const { return Find(path).ScreenRect().Center(); }

    /// The text of the widget's field, or of the first shown label at or below it.
    std::string TextOf(std::string_view path) const;
    /// The texts of the shown labels at or below a widget, or everywhere, in order.
    std::vector<std::string> Texts(std::string_view path = {}) const;
    bool ShowsText(std::string_view text) const;

    /// These scroll the widget into view first.
    void Click(std::string_view path) { Click(Reach(Find(path))); }
    void ClickText(std::string_view text);
    void Tap(std::string_view path) { Tap(Reach(Find(path))); }
    void Hover(std::string_view path) { MoveMouse(Reach(Find(path))); }
    void Hold(std::string_view path, double seconds);
    /// From the widget's centre, by so many pixels.
    void Drag(std::string_view path, Vec2 distance);
    void Pinch(std::string_view path, float fromGap, float toGap) { Pinch(Reach(Find(path)), fromGap, toGap); }

    /// Clicks a field and types over what it holds.
    void TypeInto(std::string_view path, std::string text);
    /// Opens a drop-down and clicks one of its options.
    void Choose(std::string_view path, std::string_view option);
    /// Hits a key while a modifier is held.
    void Chord(Key modifier, Key key);

    /// Draws the scene and its interface. The scene must have a renderer.
    Image Capture() const;

private:
    Widget* TryFind(std::string_view path) const;
    std::vector<Widget*> ShownWidgets(std::string_view path) const;
    Vec2 Reach(Widget& widget) const;

    Scene& m_Scene;
    WidgetSystem& m_Widgets;
};

} // namespace Quarn

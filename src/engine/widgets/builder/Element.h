#pragma once

#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/layout/Stack.h"

namespace Quarn::Ui {

class Element;
using Elements = std::vector<Element>;

/// The description of a widget and its children. It is a value: keep one as a template and `Build` it many times.
///
/// Each call adds a step, and the steps run in order once the children have been built: the constructor of a
/// component added by `With` finds the children, and the components added before it.
class Element {
public:
    explicit Element(std::string name, Elements children = {});

    /// Makes the widgets as the last child of `parent`.
    Widget& Build(Widget& parent) const;
    /// For the top of an interface, which takes `With<Canvas>()`.
    Widget& Build(SceneObject& parent) const;

    Element& Named(std::string name);
    Element& Add(Element child);
    /// Starts inactive.
    Element& Hidden();

    // Size. An axis that is given none fits the content, or stretches across the stack that it is in.
    Element& Width(float width);
    Element& Height(float height);
    Element& Size(float width, float height) { return Width(width).Height(height); }
    Element& Size(float side) { return Size(side, side); }
    Element& MinWidth(float width);
    Element& MinHeight(float height);
    Element& MaxWidth(float width);
    Element& MaxHeight(float height);
    /// Takes this share of the length that the siblings leave in a row or column, be it more or less than it wants.
    Element& Grow(float share = 1.0f);
    /// Never larger than the parent less these totals.
    Element& WithinParent(float horizontalMargin, float verticalMargin);

    // Place by anchors. These take the element out of its parent's row or column.
    /// Puts the element's own `anchor` point on its parent's, moved by `offset` (y up).
    Element& At(Anchor anchor, Vec2 offset = {});
    Element& Fill(Insets insets = {});
    /// Stretches along the parent's Top, Bottom, Left or Right edge.
    Element& Dock(Anchor edge, Insets insets = {});
    Element& Pivot(Vec2 pivot);
    Element& Rotate(float degrees);

    // Rows and columns. On a scroll list they apply to its content.
    Element& Padding(Insets padding);
    Element& Padding(float all) { return Padding(Insets::All(all)); }
    Element& Padding(float horizontal, float vertical) { return Padding({horizontal, vertical, horizontal, vertical}); }
    Element& Gap(float gap);
    Element& Along(StackAlign align);
    Element& Across(StackAlign align);

    // Look. Those that need a picture add a clear one if there is none.
    Element& Background(Color color);
    Element& Radius(float radius);
    Element& Round() { return Radius(k_FullyRound); }
    Element& Border(Color color, float width = 1.0f);
    Element& Shadow(float reach);
    /// The colour of the element's own text, icon or picture.
    Element& Tint(Color color);
    Element& Clip();
    /// Lets the pointer through the element's own picture.
    Element& PassThrough();

    // Text: of a label, or else of the first label below.
    Element& FontSize(float size);
    Element& Weight(FontWeight weight);
    Element& Align(TextAlign align);
    /// Wraps the text, to at most `maxLines` unless that is 0.
    Element& Wrap(int maxLines = 0);

    // Behaviour. A handler lives as long as the widget, so what it captures must too.
    /// Makes the element a button if it is not one.
    Element& OnClick(std::function<void()> handler);
    Element& On(PointerAction action, std::function<void(const PointerEvent&)> handler);
    /// The element's control starts not interactable.
    Element& Disabled();

    /// Adds a component, made from copies of the arguments (use `std::ref` for a reference).
    template <typename T, typename... Arguments>
    Element& With(Arguments... arguments) {
        return Then([=](Widget& widget) {
            widget.Owner().Add<T>(static_cast<const std::unwrap_reference_t<Arguments>&>(arguments)...);
        });
    }

    /// Points `handle` at the element's component of that type, or at its `SceneObject`, when it is built.
    template <typename T>
    Element& Bind(Handle<T>& handle) {
        return Then([&handle](Widget& widget) { handle = Handle<T>(Require<T>(widget)); });
    }

    /// Calls `step` with the element's component of that type: `Configure<TextField>([](auto& field) { ... })`.
    template <typename T, typename Step>
    Element& Configure(Step step) {
        return Then([step](Widget& widget) { step(Require<T>(widget)); });
    }

    Element& Then(std::function<void(Widget&)> step);

private:
    template <typename T>
    static T& Require(Widget& widget) {
        if constexpr (std::is_same_v<T, SceneObject>)
            return widget.Owner();
        else
            return widget.Owner().Get<T>();
    }

    std::string m_Name;
    Elements m_Children;
    std::vector<std::function<void(Widget&)>> m_Steps;
    bool m_Hidden = false;
};

} // namespace Quarn::Ui

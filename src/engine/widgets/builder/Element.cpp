/*
 * Describes a tree of widgets as values and turns it into scene objects on demand. A setter such
 * as Width only queues a step; Build creates the object, builds the children and then runs the
 * steps in the order they were added, so a later step can override an earlier one. The edit
 * helpers read a whole settings record, change part of it and write it back, which lets setters be
 * combined. Build leaves the element as it was, so one description can be built many times.
 */
#include "engine/widgets/builder/Element.h"

#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/ScrollView.h"

namespace Quarn::Ui {
namespace {

// Each of these makes a step that edits one part of a widget.

auto EditRules(auto edit) {
    return [edit](Widget& widget) {
        SizeRules rules = widget.Rules();
        edit(rules);
        widget.SetRules(rules);
    };
}

auto EditStack(auto edit) {
    return [edit](Widget& widget) {
        // A scroll view keeps its stack on its content, so the edit goes there; any other widget
        // must have a Stack of its own by then.
        const ScrollView* list = widget.Owner().Find<ScrollView>();
        Stack& stack = (list ? list->Content() : widget).Owner().Get<Stack>();
        StackStyle style = stack.Style();
        edit(style);
        stack.SetStyle(style);
    };
}

auto EditPicture(auto edit) {
    return [edit](Widget& widget) {
        SceneObject& object = widget.Owner();
        // A widget without a visual gets a transparent Picture first, so Radius or Border work
        // whether or not Background came before.
        edit(widget.parts.visual ? object.Get<Picture>() : object.Add<Picture>(k_Transparent));
    };
}

auto EditText(auto edit) {
    return [edit](Widget& widget) {
        // The search covers inactive objects too, so a label that starts out hidden is still
        // styled.
        Label& label = *Handle(widget.Owner().FindInChildren<Label>(Inactive::Include));
        TextStyle style = label.Style();
        edit(style);
        label.SetStyle(style);
    };
}

auto Float() {
    // Comes ahead of the anchor steps, since an arranged widget has an anchor span of zero and
    // FollowAnchors leaves it alone.
    return EditRules([](SizeRules& rules) { rules.floating = true; });
}

void DockWidget(Widget& widget, Anchor edge, Insets insets) {
    const Vec2 side = ToFraction(edge);
    // A fraction of 0.5 in x means the top or bottom edge, which the widget spans in x; for (0.5,
    // 0) the anchors become (0, 0) and (1, 0).
    const int along = side.x == 0.5f ? 0 : 1;
    const Vec2 low(insets.left, insets.bottom);
    const Vec2 high(insets.right, insets.top);
    Vec2 min = side;
    Vec2 max = side;
    min[along] = 0.0f;
    max[along] = 1.0f;
    widget.SetAnchors(min, max);
    widget.SetPivot(side);
    // The mix takes the low inset at 0, the negated high one at 1 and half their difference in the
    // middle: insets of 10 and 30 give -10, the centre of the space that is left.
    widget.SetAnchoredPosition(glm::mix(low, -high, side));

    // Stored as a delta against the anchor span: in a parent of 400, insets of 10 and 30 give a
    // width of 360 and a delta of -40, so it grows to 460 when the parent grows to 500.
    const float length = widget.Parent()->Size()[along] - insets.Total()[along];
    if (along == 0)
        widget.SetWidth(length);
    else
        widget.SetHeight(length);
}

} // namespace

Element::Element(std::string name, Elements children) : m_Name(std::move(name)), m_Children(std::move(children)) {}

Widget& Element::Build(Widget& parent) const {
    return Build(parent.Owner());
}

Widget& Element::Build(SceneObject& parent) const {
    SceneObject& object = parent.CreateChild(m_Name);
    object.SetActive(!m_Hidden);
    Widget& widget = object.Add<Widget>();
    // Children come before the steps, as EditText may have to find its label in one of them.
    for (const Element& child : m_Children)
        child.Build(widget);
    for (const auto& step : m_Steps)
        step(widget);
    return widget;
}

Element& Element::Then(std::function<void(Widget&)> step) {
    m_Steps.push_back(std::move(step));
    return *this;
}

Element& Element::Named(std::string name) {
    m_Name = std::move(name);
    return *this;
}

Element& Element::Add(Element child) {
    m_Children.push_back(std::move(child));
    return *this;
}

Element& Element::Hidden() {
    // Kept as a flag, not a step, so the object is inactive before its widget is added.
    m_Hidden = true;
    return *this;
}

Element& Element::Width(float width) {
    return Then([=](Widget& widget) { widget.SetWidth(width); });
}

Element& Element::Height(float height) {
    return Then([=](Widget& widget) { widget.SetHeight(height); });
}

Element& Element::MinWidth(float width) {
    return Then(EditRules([=](SizeRules& rules) { rules.min.x = width; }));
}

Element& Element::MinHeight(float height) {
    return Then(EditRules([=](SizeRules& rules) { rules.min.y = height; }));
}

Element& Element::MaxWidth(float width) {
    return Then(EditRules([=](SizeRules& rules) { rules.max.x = width; }));
}

Element& Element::MaxHeight(float height) {
    return Then(EditRules([=](SizeRules& rules) { rules.max.y = height; }));
}

Element& Element::Grow(float share) {
    return Then(EditRules([=](SizeRules& rules) { rules.grow = share; }));
}

Element& Element::WithinParent(float horizontalMargin, float verticalMargin) {
    return Then(EditRules([=](SizeRules& rules) { rules.parentMargin = Vec2(horizontalMargin, verticalMargin); }));
}

Element& Element::At(Anchor anchor, Vec2 offset) {
    return Then(Float()).Then([=](Widget& widget) { widget.AnchorTo(anchor, offset); });
}

Element& Element::Fill(Insets insets) {
    return Then(Float()).Then([=](Widget& widget) { widget.Fill(insets); });
}

Element& Element::Dock(Anchor edge, Insets insets) {
    return Then(Float()).Then([=](Widget& widget) { DockWidget(widget, edge, insets); });
}

Element& Element::Pivot(Vec2 pivot) {
    return Then([=](Widget& widget) { widget.SetPivot(pivot); });
}

Element& Element::Rotate(float degrees) {
    return Then([=](Widget& widget) { widget.SetAngle(degrees); });
}

Element& Element::Padding(Insets padding) {
    return Then(EditStack([=](StackStyle& style) { style.padding = padding; }));
}

Element& Element::Gap(float gap) {
    return Then(EditStack([=](StackStyle& style) { style.gap = gap; }));
}

Element& Element::Along(StackAlign align) {
    return Then(EditStack([=](StackStyle& style) { style.along = align; }));
}

Element& Element::Across(StackAlign align) {
    return Then(EditStack([=](StackStyle& style) { style.across = align; }));
}

Element& Element::Background(Color color) {
    return Then(EditPicture([=](Picture& picture) { picture.SetColor(color); }));
}

Element& Element::Radius(float radius) {
    return Then(EditPicture([=](Picture& picture) { picture.style.radius = radius; }));
}

Element& Element::Border(Color color, float width) {
    return Then(EditPicture([=](Picture& picture) {
        picture.style.borderColor = color;
        picture.style.borderWidth = width;
    }));
}

Element& Element::Shadow(float reach) {
    return Then(EditPicture([=](Picture& picture) { picture.style.shadow = reach; }));
}

Element& Element::Tint(Color color) {
    // Needs a visual that is already there, of whatever type, where Background would add a
    // Picture.
    return Then([=](Widget& widget) { widget.parts.visual->SetColor(color); });
}

Element& Element::Clip() {
    return Then([](Widget& widget) { widget.SetClips(true); });
}

Element& Element::PassThrough() {
    // With a visual that takes no hits, the widget stops being a target even if it has listeners.
    return Then([](Widget& widget) { widget.parts.visual->SetTakesHits(false); });
}

Element& Element::FontSize(float size) {
    return Then(EditText([=](TextStyle& style) { style.size = size; }));
}

Element& Element::Weight(FontWeight weight) {
    return Then(EditText([=](TextStyle& style) { style.weight = weight; }));
}

Element& Element::Align(TextAlign align) {
    return Then(EditText([=](TextStyle& style) { style.align = align; }));
}

Element& Element::Wrap(int maxLines) {
    return Then(EditText([=](TextStyle& style) {
        style.overflow = TextOverflow::Wrap;
        style.maxLines = maxLines;
    }));
}

Element& Element::OnClick(std::function<void()> handler) {
    // Adds a Button only where none exists, so several handlers share one; the widget is handed
    // the subscription.
    return Then([=](Widget& widget) { widget.Keep(widget.Owner().FindOrAdd<Button>().clicked.Subscribe(handler)); });
}

Element& Element::On(PointerAction action, std::function<void(const PointerEvent&)> handler) {
    return Then([=](Widget& widget) { widget.Keep(widget.On(action).Subscribe(handler)); });
}

Element& Element::Disabled() {
    return Configure<Control>([](Control& control) { control.SetInteractable(false); });
}

} // namespace Quarn::Ui

/*
 * Drives a scene's interface in two steps of the frame. In the first, a waiting selection is
 * settled, the frame's events go one by one to the pointer router and, for keys and text, to the
 * selected control, and rays follow with the present time; the claim on the keyboard comes last,
 * from whatever is selected by then. In the second, the shown root canvases are laid out and the
 * renderer begins its frame. Layout and hit tests share one list of root canvases, sorted from
 * back to front.
 */
#include "engine/widgets/WidgetSystem.h"

#include "core/Overloaded.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/PointerRouter.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/WidgetWalk.h"
#include "engine/widgets/draw/WidgetRenderer.h"
#include "engine/widgets/text/FontLibrary.h"
#include "platform/Log.h"

namespace Quarn {
namespace {

constexpr PointerRouter::Source k_Mouse{PointerDevice::Mouse, 0};

/// A canvas in the world is reached by a ray, or through the main camera; one on the screen only by a screen point.
/// Gives the canvas's screen point, with the distance in z.
std::optional<Vec3> Locate(const Canvas& canvas, const PointerPlace& place) {
    const Vec2* point = std::get_if<Vec2>(&place);
    if (canvas.Space() == CanvasSpace::Screen)
        return point ? std::optional(Vec3(*point, 0.0f)) : std::nullopt;
    if (!point)
        return canvas.Intersect(std::get<Ray>(place));
    const Camera* camera = Camera::Main(canvas.GetScene());
    return camera ? canvas.Intersect(camera->ScreenRay(*point)) : std::nullopt;
}

void RouteTouch(PointerRouter& pointers, const TouchEvent& touch) {
    const PointerRouter::Source finger{PointerDevice::Touch, touch.id};
    // A finger is followed only from its first touch, so one that came down while screen input was
    // off stays ignored until it is lifted.
    if (touch.phase != TouchPhase::Began && !pointers.IsPressed(finger))
        return;
    pointers.Move(finger, touch.position);
    if (touch.phase == TouchPhase::Began)
        pointers.Press(finger, MouseButton::Left, 1);
    if (touch.phase == TouchPhase::Ended)
        pointers.Release(finger, MouseButton::Left);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
        pointers.Withdraw(finger);
}

void RouteMouseButton(PointerRouter& pointers, const MouseButtonEvent& click) {
    // The press or release has to land where the event took place, not where the last move ended.
    pointers.Move(k_Mouse, click.position);
    if (click.pressed)
        pointers.Press(k_Mouse, click.button, click.clickCount);
    else
        pointers.Release(k_Mouse, click.button);
}

void RouteScreenInput(PointerRouter& pointers, const InputEvent& event) {
    std::visit(Overloaded{
                   [&](const MouseMoveEvent& move) { pointers.Move(k_Mouse, move.position); },
                   [&](const MouseButtonEvent& click) { RouteMouseButton(pointers, click); },
                   [&](const MouseLeaveEvent&) { pointers.Leave(k_Mouse); },
                   [&](const WheelEvent& wheel) { pointers.Scroll(k_Mouse, wheel.notches); },
                   [&](const TouchEvent& touch) { RouteTouch(pointers, touch); },
                   [&](const KeyEvent& key) { pointers.SetModifiers(key.modifiers); },
                   [&](const FocusEvent& focus) {
                       pointers.SetModifiers({});
                       if (!focus.focused)
                           pointers.Withdraw(k_Mouse);
                   },
                   [](const auto&) {},
               },
               event);
}

bool IsFromKeyboard(const InputEvent& event) {
    return std::holds_alternative<KeyEvent>(event) || std::holds_alternative<TextEvent>(event) ||
           std::holds_alternative<CompositionEvent>(event);
}

} // namespace

WidgetSystem::WidgetSystem(Scene& scene)
    : m_Scene(scene),
      m_Input(scene.System<Input>()),
      m_Fonts(std::make_unique<FontLibrary>(GetTheme().textFont, GetTheme().iconFont)),
      m_Pointers(std::make_unique<PointerRouter>(*this)),
      m_Renderer(std::make_unique<WidgetRenderer>(scene, *this)) {
    // Both handlers hold this; m_Frame is the last member and so the first destroyed, ahead of the
    // router and renderer they use.
    m_Frame += scene.On(FramePhase::Widgets, [this] { HandleInput(); });
    m_Frame += scene.On(FramePhase::Layout, [this] { UpdateLayout(); });
}

WidgetSystem::~WidgetSystem() = default;

Vec2 WidgetSystem::ScreenSize() const {
    return m_Scene.System<RenderSettings>().screenSize;
}

Rect WidgetSystem::SafeArea() const {
    // On a screen of 1000 by 2000 with insets of 40 below and 80 above, this runs from (0, 40) to
    // (1000, 1920).
    return {{m_UnsafeInsets.left, m_UnsafeInsets.bottom},
            ScreenSize() - Vec2(m_UnsafeInsets.right, m_UnsafeInsets.top)};
}

void WidgetSystem::Select(Control* control) {
    if (m_Selected == control)
        return;
    const Handle<Control> next = control;
    // The new selection is in place before any event goes out, so Selected() already gives it to
    // the listeners.
    if (const Handle<Control> previous = std::exchange(m_Selected, next)) {
        previous->OnSelectionChanged(false);
        Log::Guarded([&] { previous->deselected.Raise(); });
    }
    // A listener may have selected something else, or destroyed the control.
    if (next && m_Selected == next) {
        next->OnSelectionChanged(true);
        Log::Guarded([&] { next->selected.Raise(); });
    }
}

void WidgetSystem::DeselectSoon(const Control& control) {
    // A waiting request counts before the present selection, so a control about to be replaced
    // does not cancel its successor.
    if (m_ToSelect.value_or(m_Selected) == &control)
        SelectSoon(nullptr);
}

void WidgetSystem::PointRay(int id, const Ray& ray, bool pressed) {
    m_Rays[id] = {ray, pressed};
}

std::optional<WidgetHit> WidgetSystem::HitTest(const PointerPlace& place) const {
    std::optional<WidgetHit> foremost;
    int order = 0;
    for (const Canvas* canvas : RootCanvases()) {
        const std::optional<Vec3> point = Locate(*canvas, place);
        Widget* widget = point ? FindWidgetAt(*canvas, *point) : nullptr;
        // Canvases come from back to front, so a later one of another order wins at any distance;
        // in the same order the nearer wins, and the later on a tie. After a hit at order 0 and
        // distance 2, one at order 0 and distance 3 loses, but one at order 1 and distance 5 wins.
        if (widget && (!foremost || canvas->Order() != order || point->z <= foremost->distance)) {
            foremost = {widget, Vec2(*point), point->z};
            order = canvas->Order();
        }
    }
    return foremost;
}

std::optional<Vec2> WidgetSystem::Project(const Canvas& canvas, const PointerPlace& place) const {
    const std::optional<Vec3> point = Locate(canvas, place);
    return point ? std::optional(Vec2(*point)) : std::nullopt;
}

std::vector<Canvas*> WidgetSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (const Handle<Canvas>& canvas : m_Canvases) {
        if (canvas && canvas->IsLive() && canvas->IsRoot())
            roots.push_back(canvas.Get());
    }
    // False sorts before true, so canvases in the world lie behind those on the screen whatever
    // their order; ties keep their sequence in m_Canvases.
    std::ranges::stable_sort(roots, {}, [](const Canvas* canvas) {
        return std::pair(canvas->Space() == CanvasSpace::Screen, canvas->Order());
    });
    return roots;
}

int WidgetSystem::DrawCalls() const {
    return m_Renderer->DrawCalls();
}

void WidgetSystem::HandleInput() {
    SettleSelection();
    const std::span<const InputEvent> events = m_Input.FrameEvents();
    for (std::size_t index = 0; index < events.size(); ++index) {
        m_Pointers->SetTime(m_Input.FrameEventTime(index));
        if (m_ScreenInput)
            RouteScreenInput(*m_Pointers, events[index]);
        // Read again for each event, since an earlier one may have changed the selection.
        if (m_Selected && IsFromKeyboard(events[index]))
            Log::Guarded([&] { m_Selected->OnKeyboard(events[index]); });
    }
    // Rays are read once a frame, now.
    m_Pointers->SetTime(m_Scene.Time().unscaledNow);
    RouteRays();
    m_Pointers->FinishFrame();
    ClaimKeyboard();
}

void WidgetSystem::RouteRays() {
    // Emptied on each run, so a ray given while these are routed counts for the next frame.
    std::map<int, RayState> rays = std::exchange(m_Rays, {});
    if (!m_RayInput)
        rays.clear();
    for (const PointerRouter::Source source : m_Pointers->Sources()) {
        // A ray goes when it has no state for this frame, the other devices when screen input is
        // off.
        if (source.device == PointerDevice::Ray ? !rays.contains(static_cast<int>(source.id)) : !m_ScreenInput)
            m_Pointers->Withdraw(source);
    }
    for (const auto& [id, state] : rays) {
        const PointerRouter::Source source{PointerDevice::Ray, id};
        m_Pointers->Move(source, state.ray);
        // A press is sent only if the ray is not pressed yet; a held ray just moves.
        if (!state.pressed)
            m_Pointers->Release(source, MouseButton::Left);
        else if (!m_Pointers->IsPressed(source))
            m_Pointers->Press(source, MouseButton::Left, 1);
    }
}

// The outer optional tells whether a request waits; an empty handle within it asks for no
// selection and needs no waiting.
void WidgetSystem::SettleSelection() {
    // A control that asked for the focus may be in a window that is still fading in, and so not usable yet.
    if (m_ToSelect && (!*m_ToSelect || (*m_ToSelect)->IsUsable()))
        Select(std::exchange(m_ToSelect, std::nullopt)->Get());
    else if (m_ToSelect && m_Scene.Time().unscaledNow > m_SelectDeadline)
        m_ToSelect.reset();

    if (m_Selected && !m_Selected->IsUsable())
        Select(nullptr);
}

void WidgetSystem::SelectSoon(Control* control) {
    constexpr double k_LongestFade = 0.5;
    // A later request replaces the earlier and starts the wait anew: asked at 10.0, it is dropped
    // in the first frame after 10.5 if the control is still not usable.
    m_ToSelect = Handle<Control>(control);
    m_SelectDeadline = m_Scene.Time().unscaledNow + k_LongestFade;
}

void WidgetSystem::ClaimKeyboard() {
    const bool holds = m_Selected && m_Selected->HoldsKeyboard();
    // Runs on while the keyboard is held, so the caret area stays current, and once more after it
    // is lost, to let go.
    if (!holds && !m_HoldsKeyboard)
        return;
    m_HoldsKeyboard = holds;
    m_Input.SetKeyboardHeld(holds);
    if (const std::optional<Rect> caret = holds ? m_Selected->TextInputArea() : std::nullopt)
        m_Input.StartTextInput(*caret);
    else
        m_Input.StopTextInput();
}

void WidgetSystem::UpdateLayout() {
    std::erase(m_Canvases, Handle<Canvas>());
    const std::vector<Canvas*> roots = RootCanvases();
    // Handles rather than pointers, since a listener that runs during one canvas's layout may
    // destroy another.
    for (const Handle<Canvas>& canvas : std::vector<Handle<Canvas>>(roots.begin(), roots.end())) {
        if (!canvas)
            continue;
        canvas->CoverScreen();
        canvas->GetWidget().LayoutNow();
    }
    m_Renderer->BeginFrame();
}

} // namespace Quarn

/*
 * Turns one finger's touches into a move axis for the walker. Place binds the finger and centres
 * the stick on it, OnUpdate follows that finger through the frame's events, and Release unbinds
 * it. All three pass through SetAxis, which moves the thumb, tells the walker how far the stick is
 * pushed and queues the axis as an input event. Whether a finger is bound decides if the walker
 * gets a distance or none.
 */
#include "navigation/walk/WalkJoystick.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/builder/Elements.h"
#include "navigation/walk/FirstPersonController.h"

namespace Quarn {
namespace {

/// How far the thumb travels, as a share of the ground's diameter, when the stick is pushed all the way.
constexpr float k_ThumbTravel = 0.3f;

} // namespace

WalkJoystick& BuildWalkJoystick(Widget& parent, FirstPersonController& walker) {
    using namespace Ui;
    constexpr float k_Diameter = 136;
    const Theme& theme = GetTheme();
    Widget& area = Area("Walk Joystick", {Plate("Thumb", theme.textStrong.WithAlpha(0.9f))
                                              .Round()
                                              .Shadow(theme.panelShadow / 2)
                                              .Size(k_Diameter * 0.42f)
                                              .At(Anchor::Center)
                                              .PassThrough()})
                       .Size(k_Diameter)
                       .Pivot({0, 0})
                       .Background(theme.panel.WithAlpha(0.55f))
                       .Border(theme.outline, 2.0f)
                       .Round()
                       .PassThrough()
                       .Build(parent);
    return area.Owner().Add<WalkJoystick>(walker);
}

WalkJoystick::WalkJoystick(FirstPersonController& walker)
    : m_Area(Owner().Find<Widget>()), m_Thumb(m_Area ? m_Area->Find("Thumb") : nullptr), m_Walker(&walker) {
    // Starts hidden; Place shows it.
    Owner().SetActive(false);
}

float WalkJoystick::Radius() const {
    if (!m_Area)
        return 0;
    const Rect rect = m_Area->ScreenRect();
    return rect.Width() / 2;
}

void WalkJoystick::Place(TouchId finger, Vec2 point) {
    if (!m_Area)
        return;
    Input& input = GetScene().System<Input>();
    // The finger must be set before SetAxis below, which then gives the walker a distance of 0,
    // meaning held but not pushed, instead of none.
    m_Finger = finger;
    m_Center = point;
    input.Devices().ReserveFinger(finger);
    m_Area->Owner().SetActive(true);
    // The layout is brought up to date before Radius reads the screen rectangle. The pivot is the
    // bottom left corner, so the position is the finger's point less one radius both ways.
    m_Area->LayoutNow();
    m_Area->SetScreenPosition(point - Vec2(Radius()));
    SetAxis(Vec2(0));
}

void WalkJoystick::Release() {
    const bool wasHeld = m_Finger.has_value();
    // Cleared before SetAxis, so that the walker gets no distance and the zero axis is queued even
    // if the axis was already zero. The last call below covers the case where SetAxis is skipped,
    // so releasing twice does no harm.
    m_Finger.reset();
    if (m_Area)
        m_Area->Owner().SetActive(false);
    if (wasHeld || m_Axis != Vec2(0))
        SetAxis(Vec2(0));
    if (m_Walker)
        m_Walker->SetStickDistance(std::nullopt);
}

void WalkJoystick::OnUpdate() {
    if (!m_Finger)
        return;
    Input& input = GetScene().System<Input>();
    std::optional<Vec2> moved;
    bool lifted = false;
    // Goes through all events of the frame: of several moves the last one counts, and a lift
    // outweighs them all.
    for (const InputEvent& event : input.FrameEvents()) {
        const auto* touch = std::get_if<TouchEvent>(&event);
        if (!touch || touch->id != *m_Finger)
            continue;
        if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
            lifted = true;
        else
            moved = touch->position;
    }
    if (lifted) {
        Release();
        return;
    }
    if (!moved)
        return;
    const float radius = Radius();
    // With a radius of 68 pixels, a finger 34 to the right gives (0.5, 0). One 136 to the right
    // gives 2, which is scaled back to length 1 with its direction kept.
    Vec2 axis = radius > 0 ? (*moved - m_Center) / radius : Vec2(0);
    if (const float length = glm::length(axis); length > 1)
        axis /= length;
    SetAxis(axis);
}

// While a finger is held, an event is queued only when the axis changes, so a resting finger adds
// none. The thumb moves in the widget's own units, not pixels: a half push on a ground 136 wide
// shifts it by 136 * 0.3 * 0.5 = 20.4.
void WalkJoystick::SetAxis(Vec2 axis) {
    const bool changed = axis != m_Axis;
    m_Axis = axis;
    if (m_Thumb && m_Area)
        m_Thumb->SetAnchoredPosition(axis * m_Area->Size().x * k_ThumbTravel);
    if (m_Walker)
        m_Walker->SetStickDistance(m_Finger ? std::optional(glm::length(axis)) : std::nullopt);
    // The walk's move action reads the stick as an external control, like any other device.
    if (changed || !m_Finger)
        GetScene().System<Input>().Queue(ExternalControlEvent{ExternalControls::k_VirtualStick, axis});
}

} // namespace Quarn

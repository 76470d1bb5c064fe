#pragma once

#include "engine/widgets/Canvas.h"
#include "engine/widgets/controls/Control.h"

#include <memory>

namespace Quarn {

class FontLibrary;
class IClipboard;
class Input;
class PointerRouter;
class WidgetRenderer;

/// Where a pointer is: a point on the screen, or a ray into the world.
using PointerPlace = std::variant<Vec2, Ray>;

/// The foremost widget under a pointer.
struct WidgetHit {
    Widget* widget = nullptr;
    /// In the screen points of the widget's canvas.
    Vec2 position{};
    /// Along the ray, for a canvas in the world.
    float distance = 0.0f;
};

/// Runs a scene's interface: it hands out the frame's input before the input actions see it, keeps the selection,
/// lays out what changed and draws. Get it with `scene.System<WidgetSystem>()`.
class WidgetSystem {
public:
    explicit WidgetSystem(Scene& scene);
    ~WidgetSystem();

    /// In pixels.
    Vec2 ScreenSize() const;
    /// The part of the screen that no notch or rounded corner covers, in pixels.
    Rect SafeArea() const;
    void SetUnsafeInsets(Insets insets) { m_UnsafeInsets = insets; }

    /// Without a clipboard, text fields neither copy nor paste.
    IClipboard* Clipboard() const { return m_Clipboard.get(); }
    void SetClipboard(std::shared_ptr<IClipboard> clipboard) { m_Clipboard = std::move(clipboard); }

    /// The control that was last pressed, unless a press has landed elsewhere since.
    Control* Selected() const { return m_Selected.Get(); }
    /// Raises the controls' events at once.
    void Select(Control* control);
    /// These wait for the start of the next frame, and a moment longer for a control whose window is fading in.
    void SelectSoon(Control* control);
    void DeselectSoon(const Control& control);

    /// Whether the mouse and fingers work the interface; they do from the start.
    bool IsScreenInputEnabled() const { return m_ScreenInput; }
    void SetScreenInputEnabled(bool enabled) { m_ScreenInput = enabled; }
    /// Whether rays do; they do not from the start.
    bool IsRayInputEnabled() const { return m_RayInput; }
    void SetRayInputEnabled(bool enabled) { m_RayInput = enabled; }
    /// Gives a pointer that is a ray, such as a hand's, its state for the next frame. One that is not given a state in
    /// some frame is withdrawn.
    void PointRay(int id, const Ray& ray, bool pressed);

    std::optional<WidgetHit> HitTest(const PointerPlace& place) const;
    /// The screen point of a root canvas that lies under a pointer, be it beyond the canvas's edge.
    std::optional<Vec2> Project(const Canvas& canvas, const PointerPlace& place) const;

    /// The root canvases that are shown, from back to front.
    std::vector<Canvas*> RootCanvases() const;
    FontLibrary& Fonts() const { return *m_Fonts; }
    /// The draw calls that the interface took in the latest frame.
    int DrawCalls() const;

    /// Raised for every press before it is delivered. A handler that sets the flag leaves it able only to drag.
    Event<PointerEvent, bool&> pressing;

private:
    friend class Canvas;

    struct RayState {
        Ray ray;
        bool pressed = false;
    };

    void HandleInput();
    void RouteRays();
    void SettleSelection();
    void ClaimKeyboard();
    void UpdateLayout();

    Scene& m_Scene;
    Input& m_Input;
    std::unique_ptr<FontLibrary> m_Fonts;
    std::unique_ptr<PointerRouter> m_Pointers;
    std::unique_ptr<WidgetRenderer> m_Renderer;
    std::shared_ptr<IClipboard> m_Clipboard;
    std::vector<Handle<Canvas>> m_Canvases;
    Insets m_UnsafeInsets;
    Handle<Control> m_Selected;
    std::optional<Handle<Control>> m_ToSelect;
    double m_SelectDeadline = 0.0;
    std::map<int, RayState> m_Rays;
    bool m_ScreenInput = true;
    bool m_RayInput = false;
    bool m_HoldsKeyboard = false;
    Subscriptions m_Frame;
};

} // namespace Quarn

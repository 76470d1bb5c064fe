/*
 * Lists the scene's points of interest on enabling, steps through them from on-screen buttons, and
 * puts the chosen view on a camera. The buttons end in ApplyCurrentPOI, which checks that there is
 * a point and a camera and passes them on to ApplyToCamera. The overlay is built once with the
 * viewer, shown and hidden as the viewer is enabled and disabled, and destroyed with it.
 */
#include "streaming/import/poi/POIViewer.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/builder/Elements.h"
#include "streaming/import/poi/POI.h"

namespace Quarn {
namespace {

constexpr Rect k_WholeScreen{{0, 0}, {1, 1}};

/// Widens the window on one axis until it has the screen's shape.
Rect FillScreen(const Rect& window, float screenAspect) {
    // On a square screen a window 2 wide and 1 high becomes 2 by 2 about the same centre. The
    // maximum never shrinks a side, so nothing of the saved view is lost.
    const Vec2 size = glm::max(window.Size(), Vec2(window.Height() / screenAspect, window.Width() * screenAspect));
    return Rect::FromSize(window.Center() - size * 0.5f, size);
}

} // namespace

POIViewer::POIViewer() {
    using namespace Ui;
    // Places are measured from the top left corner of the screen.
    const auto place = [](Element element, float left, float top, float width) {
        return element.Size(width, 20).MinHeight(0).FontSize(12).At(Anchor::TopLeft, {left, -top});
    };
    const auto button = [this](const std::string& text, void (POIViewer::*action)()) {
        return TextButton(text, text).Padding(0).OnClick([this, action] { (this->*action)(); });
    };
    Area("POI Overlay",
         {
             place(Body().Bind(m_Label), 20, 20, 300),
             place(button("Next", &POIViewer::NextPOI), 20, 50, 100),
             place(button("Prev", &POIViewer::PreviousPOI), 140, 50, 100),
             place(button("Preserve Aspect", &POIViewer::TogglePreserveAspect), 340, 50, 100),
             place(button("Refresh", &POIViewer::ApplyCurrentPOI), 20, 100, 300),
         })
        .With<Canvas>()
        .Bind(m_Overlay)
        .Build(Owner());
}

void POIViewer::OnEnable() {
    const std::vector<POI*> points = GetScene().FindComponents<POI>();
    m_POIs.assign(points.begin(), points.end());
    if (!cameraToUse)
        cameraToUse = Camera::Main(GetScene());
    m_Overlay->Get<Canvas>().SetEnabled(true);
}

void POIViewer::OnDisable() {
    if (m_Overlay)
        m_Overlay->Get<Canvas>().SetEnabled(false);
}

void POIViewer::OnDestroy() {
    // The buttons call back into this viewer, so the overlay must not outlive it.
    if (m_Overlay)
        m_Overlay->Destroy();
}

void POIViewer::NextPOI() {
    Advance(1);
}

void POIViewer::PreviousPOI() {
    Advance(-1);
}

void POIViewer::Advance(int steps) {
    const auto count = static_cast<int>(m_POIs.size());
    if (count == 0)
        return;
    // Adding the count keeps a step back from the first point positive: 0 + 3 - 1 gives 2, the
    // last of three. The clamp is for a single point before any was shown, where -1 + 1 - 1 would
    // give -1.
    m_CurrentIndex = std::max(m_CurrentIndex + count + steps, 0) % count;
    ApplyCurrentPOI();
}

void POIViewer::TogglePreserveAspect() {
    preserveAspect = !preserveAspect;
    ApplyCurrentPOI();
}

void POIViewer::ApplyCurrentPOI() {
    // The index is -1 until the first step, and may lie past the end when a later enabling finds
    // fewer points.
    if (m_CurrentIndex < 0 || m_CurrentIndex >= std::ssize(m_POIs) || !m_POIs[m_CurrentIndex] || !cameraToUse)
        return;
    const POI& point = *m_POIs[m_CurrentIndex];
    m_Label->SetText(point.orthographic ? point.label + " (Ortho)" : point.label);
    ApplyToCamera(point, *cameraToUse, preserveAspect);
}

void POIViewer::ApplyToCamera(const POI& point, Camera& camera, bool preserveAspect) {
    camera.Owner().SetPose(point.Owner().Position(), point.Owner().Rotation());
    // Drops the projection that an earlier point may have left; only points given by planes set
    // one again.
    camera.customProjection.reset();
    camera.orthographic = point.orthographic;
    camera.viewport = k_WholeScreen;
    const float screenAspect = 1 / camera.Aspect();

    float viewAspect = point.aspect;
    if (point.aspect == 0) {
        Rect window{{point.left, point.bottom}, {point.right, point.top}};
        // A window without area has no usable aspect. The camera then keeps its new pose and the
        // whole screen.
        if (window.IsEmpty())
            return;
        viewAspect = window.Height() / window.Width();
        if (!preserveAspect)
            window = FillScreen(window, screenAspect);
        const auto project = point.orthographic ? OrthographicProjection : PerspectiveProjection;
        camera.orthographicSize = 1;
        camera.customProjection = project(window, point.near, point.far);
    } else if (point.orthographic) {
        camera.orthographicSize = point.size;
    } else {
        camera.fieldOfView = point.fov;
    }

    if (preserveAspect)
        camera.viewport = ComputeCameraRectInsideScreen(screenAspect, viewAspect);
}

Rect POIViewer::ComputeCameraRectInsideScreen(float screenAspect, float rectAspect) {
    // Screen 0.5 and view 1 give (0.5, 2), cut to (0.5, 1): a strip half as wide as the screen,
    // starting at 0.25.
    const Vec2 size = glm::min(Vec2(screenAspect / rectAspect, rectAspect / screenAspect), 1.0f);
    return Rect::FromSize((1.0f - size) * 0.5f, size);
}

} // namespace Quarn

/*
 * Turns a camera's placement and lens settings into matrices, and converts points between world,
 * viewport and screen. World points go through the view and projection matrices, while the way
 * back solves the projection directly and then applies the object's rotation and position. Screen
 * conversions go through viewport points and the pixel rectangle. Live cameras list themselves in
 * the scene's RenderScene, where Main looks them up, and pictures and depth are requested from the
 * scene's Renderer.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Quarn {
namespace {

Mat4 ViewFrom(const Vec3& position, const Quat& rotation) {
    // The three axes are perpendicular and of length 1, so the transpose is the inverse. The third
    // is minus forward because view space looks along -z.
    const Mat3 toView = glm::transpose(Mat3(rotation * k_Right, rotation * k_Up, rotation * -k_Forward));
    Mat4 view(toView);
    view[3] = Vec4(toView * -position, 1);
    return view;
}

/// The point of view space that lies at `depth` and shows at a viewport point. Solving for it directly keeps the
/// precision that inverting the projection would lose.
Vec3 Unproject(const Mat4& projection, const Vec2& viewportPoint, float depth) {
    // The projected axis point carries any sideways shift of an off-centre projection, as well as
    // w: the depth in a perspective view, 1 in an orthographic one. With a scale of 1, no shift
    // and depth 2, viewport x = 1 gives clip x = 2 and so x = 2. The depth is returned as positive
    // z, ready to be turned by the object's rotation.
    const Vec4 onAxis = projection * Vec4(0, 0, -depth, 1);
    const Vec2 clip = (viewportPoint * 2.0f - 1.0f) * onAxis.w;
    return {(clip - Vec2(onAxis)) / Vec2(projection[0][0], projection[1][1]), depth};
}

} // namespace

Mat4 PerspectiveProjection(const Rect& window, float nearClip, float farClip) {
    return glm::frustumRH_NO(window.min.x, window.max.x, window.min.y, window.max.y, nearClip, farClip);
}

Mat4 OrthographicProjection(const Rect& window, float nearClip, float farClip) {
    return glm::orthoRH_NO(window.min.x, window.max.x, window.min.y, window.max.y, nearClip, farClip);
}

Camera* Camera::Main(Scene& scene) {
    const auto& cameras = scene.System<RenderScene>().cameras;
    // Cameras are appended as they are enabled, so searching from the back finds the latest.
    // Disabling and enabling a camera again moves it to the end.
    const auto found =
        std::find_if(cameras.rbegin(), cameras.rend(), [](const Camera* camera) { return !camera->target; });
    return found == cameras.rend() ? nullptr : *found;
}

void Camera::OnEnable() {
    GetScene().System<RenderScene>().cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(GetScene().System<RenderScene>().cameras, this);
}

Rect Camera::PixelRect() const {
    const Vec2 size =
        target ? IVec2(target->Width(), target->Height()) : GetScene().System<RenderSettings>().screenSize;
    // Rounding the edges rather than the size lets neighbouring viewports meet without a gap or
    // overlap: halves of a 101 pixel screen both have their common edge at 51.
    return {glm::round(viewport.min * size), glm::round(viewport.max * size)};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // An empty rectangle would otherwise divide by zero.
    return pixels.IsEmpty() ? 1 : pixels.Width() / pixels.Height();
}

Mat4 Camera::ViewMatrix() const {
    return ViewFrom(Owner().Position(), Owner().Rotation());
}

Mat4 Camera::ViewMatrix(const CameraEye& eye) const {
    return ViewFrom(Owner().PointToWorld(eye.pose.position), Owner().Rotation() * eye.pose.rotation);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // A custom projection is used as it is, so the aspect has no effect on it.
    if (customProjection)
        return *customProjection;
    // Half the window's height on the near plane: 60 degrees and a near plane at 0.1 give 0.1 *
    // tan(30°), about 0.058.
    const float halfHeight =
        orthographic ? orthographicSize : nearClip * std::tan(fieldOfView * k_DegreesToRadians / 2);
    const Vec2 corner(halfHeight * aspect, halfHeight);
    return (orthographic ? OrthographicProjection : PerspectiveProjection)({-corner, corner}, nearClip, farClip);
}

Frustum Camera::GetFrustum() const {
    return Frustum::FromMatrix(ProjectionMatrix() * ViewMatrix());
}

Vec3 Camera::WorldToViewport(const Vec3& point) const {
    const Vec4 inView = ViewMatrix() * Vec4(point, 1);
    const Vec4 clip = ProjectionMatrix() * inView;
    // In a perspective view w is 0 for a point level with the camera, which is then put at the
    // middle of the view. A point behind still gets a position, so callers must look for a
    // negative z.
    const Vec2 projected = clip.w == 0 ? Vec2(0) : Vec2(clip) / clip.w;
    return {projected * 0.5f + 0.5f, -inView.z};
}

Vec3 Camera::ViewportToWorld(const Vec3& point) const {
    return Owner().Position() + Owner().Rotation() * Unproject(ProjectionMatrix(), Vec2(point), point.z);
}

Vec3 Camera::WorldToScreen(const Vec3& point) const {
    const Vec3 inViewport = WorldToViewport(point);
    const Rect pixels = PixelRect();
    return {pixels.min + Vec2(inViewport) * pixels.Size(), inViewport.z};
}

Vec3 Camera::ScreenToWorld(const Vec3& point) const {
    return ViewportToWorld({ScreenToViewport(Vec2(point)), point.z});
}

Vec2 Camera::ScreenToViewport(const Vec2& point) const {
    const Rect pixels = PixelRect();
    // Sides count as at least one pixel, so an empty viewport does not divide by zero.
    return (point - pixels.min) / glm::max(pixels.Size(), 1.0f);
}

Ray Camera::ScreenRay(const Vec2& point) const {
    return ViewportRay(ScreenToViewport(point));
}

Ray Camera::ViewportRay(const Vec2& point) const {
    const Mat4 projection = ProjectionMatrix();
    // In a perspective view depth 0 is the eye itself, so the difference points from the eye
    // through the point. In an orthographic view both depths have the same x and y, which leaves
    // straight ahead.
    const Vec3 direction = Unproject(projection, point, 1) - Unproject(projection, point, 0);
    return {ViewportToWorld({point, nearClip}), Owner().Rotation() * Normalized(direction)};
}

std::optional<Image> Camera::RenderImage(int width, int height) const {
    Renderer* renderer = GetScene().FindSystem<Renderer>();
    return renderer ? std::optional(renderer->RenderImage(*this, {width, height})) : std::nullopt;
}

std::shared_ptr<const DepthReadback> Camera::RequestDepth(int size, LayerMask depthLayers) const {
    auto readback = std::make_shared<DepthReadback>();
    readback->size = size;
    // The result is never null: without a renderer or with a size that is not positive, it comes
    // back already marked as failed.
    if (Renderer* renderer = GetScene().FindSystem<Renderer>(); renderer && size > 0)
        renderer->RequestDepth(*this, depthLayers, readback);
    else
        readback->status = DepthReadback::Status::Failed;
    return readback;
}

} // namespace Quarn

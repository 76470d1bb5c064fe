#pragma once

#include "core/Color.h"
#include "core/Geometry.h"
#include "engine/render/DepthReadback.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

#include <optional>

namespace Quarn {

/// What fills the pixels that no geometry covers.
enum class Backdrop { Sky, Color, Image };

/// One eye of a headset.
struct CameraEye {
    /// Relative to the camera's object.
    Placement pose;
    Mat4 projection{1};
    RenderTargetPtr target;
};

/// Looks along its object's forward direction. The main camera is drawn on the screen, and every live camera that has
/// a target into that. Screen points are in pixels from the bottom left, with the depth along the view in z.
class Camera final : public Component {
public:
    /// Of the live cameras without a target, the last that came to life; or null.
    static Camera* Main(Scene& scene);

    /// Vertical, in degrees.
    float fieldOfView = 60;
    float nearClip = 0.1f;
    float farClip = 1000;
    bool orthographic = false;
    /// Half the height of an orthographic view.
    float orthographicSize = 5;
    /// Replaces the projection that the values above describe.
    std::optional<Mat4> customProjection;
    /// The part of the screen or target to draw on, from 0 to 1. The rest turns black.
    Rect viewport{{0, 0}, {1, 1}};
    LayerMask layers = k_AllLayers;

    Backdrop backdrop = Backdrop::Sky;
    Color backdropColor = k_Black;
    /// Stretched over the viewport.
    TexturePtr backdropImage;

    RenderTargetPtr target;
    /// With eyes, the camera draws each into its target, and the screen mirrors the first.
    std::vector<CameraEye> eyes;

    /// The viewport in pixels.
    Rect PixelRect() const;
    /// Width over height.
    float Aspect() const;

    /// From the world to OpenGL's view space, which looks along -z. The object's scale plays no part.
    Mat4 ViewMatrix() const;
    Mat4 ViewMatrix(const CameraEye& eye) const;
    /// A standard OpenGL projection.
    Mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
    Mat4 ProjectionMatrix(float aspect) const;
    Frustum GetFrustum() const;

    Vec3 WorldToScreen(const Vec3& point) const;
    Vec3 ScreenToWorld(const Vec3& point) const;
    /// Viewport points run from 0 to 1 across the view.
    Vec3 WorldToViewport(const Vec3& point) const;
    Vec3 ViewportToWorld(const Vec3& point) const;
    /// The ray starts on the near plane, and its direction has length 1.
    Ray ScreenRay(const Vec2& point) const;
    Ray ViewportRay(const Vec2& point) const;

    /// Draws what the camera sees now into a new picture, without custom passes or overlays. None when the scene has
    /// no renderer.
    std::optional<Image> RenderImage(int width, int height) const;

    /// Asks for the depth of the opaque geometry on the given layers in the camera's next frame. It fails when the
    /// scene has no renderer, or the camera is not drawn in that frame or is drawn through eyes.
    std::shared_ptr<const DepthReadback> RequestDepth(int size, LayerMask depthLayers = k_AllLayers) const;

private:
    void OnEnable() override;
    void OnDisable() override;

    Vec2 ScreenToViewport(const Vec2& point) const;
};

/// OpenGL projections for a view volume that need not be centred; `window` lies on the near plane.
Mat4 PerspectiveProjection(const Rect& window, float nearClip, float farClip);
Mat4 OrthographicProjection(const Rect& window, float nearClip, float farClip);

} // namespace Quarn

#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/frame/ViewRenderer.h"
#include "engine/scene/Scene.h"
#include "platform/Log.h"

namespace Quarn {
namespace {

constexpr GLuint k_Screen = 0;
/// How long a frame may spend on merging geometry that has not shown yet.
constexpr std::chrono::microseconds k_PrepareBudget{4000};
/// A frame left undrawn has no drawing to pay for, so it merges longer ahead; what it merges is not merged again
/// when the next drawn frame shows it.
constexpr std::chrono::microseconds k_SkippedPrepareBudget{8000};

IVec2 SizeOf(const Texture& texture) {
    return {texture.Width(), texture.Height()};
}

/// The size at which the scene is drawn for a part of the screen.
IVec2 ScaledSize(IVec2 size, const QualityLevel& quality) {
    const float scale = static_cast<float>(quality.maxResolution) / static_cast<float>(std::min(size.x, size.y));
    return scale < 1 ? IVec2(glm::round(Vec2(size) * scale)) : size;
}

} // namespace

Renderer::Renderer(Scene& scene)
    : m_Scene(scene),
      m_Device(std::make_unique<GlDevice>()),
      m_Views(std::make_unique<ViewRenderer>(scene, *m_Device, m_Statistics)) {}

Renderer::~Renderer() = default;

void Renderer::DrawFrame() {
    m_Statistics = {};
    m_Device->ResetState();
    RenderScene& content = m_Scene.System<RenderScene>();
    content.Sync();
    m_Device->DropUnused();

    // Hooks may switch cameras on and off.
    for (const auto& camera : std::vector<Handle<Camera>>(content.cameras.begin(), content.cameras.end())) {
        if (camera && camera->target)
            DrawCamera(*camera);
    }
    const Camera* main = Camera::Main(m_Scene);
    if (!main)
        ClearToBlack(nullptr);
    else if (main->eyes.empty())
        DrawCamera(*main);
    else
        DrawEyes(*main);

    const IVec2 size = m_Scene.System<RenderSettings>().screenSize;
    glBindFramebuffer(GL_FRAMEBUFFER, k_Screen);
    glViewport(0, 0, size.x, size.y);
    Log::Guarded([&] { m_Scene.System<RenderHooks>().screenOverlay.Raise({*m_Device, size}); });
    m_Views->EndFrame();
    m_Device->EndFrame();
    content.Prepare(k_PrepareBudget);
}

void Renderer::SkipFrame() {
    RenderScene& content = m_Scene.System<RenderScene>();
    content.Sync();
    m_Device->DropUnused();
    // Nothing was drawn, so nothing went unused: what the frames keep stays for the next drawn one.
    m_Views->SkipFrame();
    content.Prepare(k_SkippedPrepareBudget);
}

void Renderer::DrawCamera(const Camera& camera) {
    const RenderTargetPtr target = camera.target;
    const Rect area = camera.PixelRect();
    if (camera.viewport != Rect{{0, 0}, {1, 1}})
        ClearToBlack(target);
    if (area.IsEmpty())
        return;

    const IVec2 size(area.Size());
    const IVec2 drawnSize = target ? size : ScaledSize(size, m_Scene.System<RenderSettings>().Quality());
    const View view{camera.ViewMatrix(), camera.ProjectionMatrix(), drawnSize, camera.layers};
    // A camera that draws into a picture of its own is not the frame's viewer, whose shadow cascades stay put.
    const SunShadows::Viewer viewer = target ? SunShadows::Viewer::Passing : SunShadows::Viewer::Frame;
    const RenderTargetPtr picture =
        m_Views->Draw(camera, view, {.hooks = true, .depthRequests = true, .shadows = viewer});
    BlitFramebuffer(m_Device->FramebufferName(picture), drawnSize,
                    target ? m_Device->FramebufferName(target) : k_Screen, IVec2(area.min), size);
}

void Renderer::DrawEyes(const Camera& camera) {
    const std::vector<CameraEye> eyes = camera.eyes;
    for (const CameraEye& eye : eyes) {
        const IVec2 size = SizeOf(*eye.target);
        const RenderTargetPtr picture =
            m_Views->Draw(camera, {camera.ViewMatrix(eye), eye.projection, size, camera.layers}, {.hooks = true});
        BlitFramebuffer(m_Device->FramebufferName(picture), size, m_Device->FramebufferName(eye.target), {0, 0}, size);
    }

    // The mirror fills the screen, and loses what overhangs.
    const Vec2 screen = m_Scene.System<RenderSettings>().screenSize;
    const Vec2 eyeSize = SizeOf(*eyes.front().target);
    const Vec2 size = glm::ceil(eyeSize * std::max(screen.x / eyeSize.x, screen.y / eyeSize.y));
    BlitFramebuffer(m_Device->FramebufferName(eyes.front().target), eyeSize, k_Screen, (screen - size) / 2.0f, size);
}

void Renderer::ClearToBlack(const RenderTargetPtr& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target ? m_Device->FramebufferName(target) : k_Screen);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

Image Renderer::CaptureFrame() {
    DrawFrame();
    const IVec2 size = m_Scene.System<RenderSettings>().screenSize;
    glBindFramebuffer(GL_FRAMEBUFFER, k_Screen);
    return ReadFramebuffer(size.x, size.y);
}

Image Renderer::ReadPixels(const RenderTargetPtr& target) {
    m_Device->BindTarget(target);
    return ReadFramebuffer(target->Width(), target->Height());
}

Image Renderer::RenderImage(const Camera& camera, IVec2 size) {
    size = glm::max(size, 1);
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    return ReadPixels(m_Views->Draw(camera, {camera.ViewMatrix(), camera.ProjectionMatrix(aspect), size, camera.layers},
                                    {.shadows = SunShadows::Viewer::Passing}));
}

void Renderer::RequestDepth(const Camera& camera, LayerMask layers, std::shared_ptr<DepthReadback> readback) {
    m_Views->Depth().Request(camera, layers, std::move(readback));
}

void Renderer::ReplaceContext(const std::function<void()>& makeContext) {
    // What the lost context held goes while it is still current; calls into it do nothing.
    m_Views.reset();
    m_Device.reset();
    m_Scene.System<RenderScene>().ForgetGraphics();
    makeContext();
    m_Device = std::make_unique<GlDevice>();
    m_Views = std::make_unique<ViewRenderer>(m_Scene, *m_Device, m_Statistics);
}

std::size_t Renderer::GraphicsBytes() const {
    return m_Device->Bytes() + m_Views->GraphicsBytes();
}

} // namespace Quarn

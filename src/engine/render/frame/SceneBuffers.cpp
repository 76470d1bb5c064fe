/*
 * Holds the buffers that a scene is drawn into and carries the result over to a finished picture.
 * Without anti-aliasing the scene goes straight into the picture; otherwise it goes into a
 * separate framebuffer, with either multisampled renderbuffers or a texture that a smoothing pass
 * reads. A frame binds for the scene, may shade creases, resolves the colour and then binds for
 * the overlay. Resolving changes the framebuffer bindings, so drawing needs a fresh bind
 * afterwards.
 */
#include "engine/render/frame/SceneBuffers.h"

#include "engine/render/frame/Painter.h"

namespace Quarn {
namespace {

/// The number that every OpenGL ES 3 device supports.
constexpr int k_Samples = 4;
constexpr std::size_t k_BytesPerSample = 4;

} // namespace

void BlitFramebuffer(GLuint source, IVec2 sourceSize, GLuint destination, IVec2 corner, IVec2 size,
                     GLbitfield buffers) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    // OpenGL rejects a depth blit with linear filtering, so depth can only be copied between equal
    // sizes.
    glBlitFramebuffer(0, 0, sourceSize.x, sourceSize.y, corner.x, corner.y, corner.x + size.x, corner.y + size.y,
                      buffers, size == sourceSize ? GL_NEAREST : GL_LINEAR);
}

SceneBuffers::SceneBuffers(GlDevice& device, IVec2 size, AntiAliasing antiAliasing)
    : m_Size(size),
      m_AntiAliasing(antiAliasing),
      m_Picture(std::make_shared<RenderTarget>(size.x, size.y)),
      m_SmoothEdges(Shader::Find("Engine/Smooth Edges")) {
    glBindTexture(GL_TEXTURE_2D, m_Depth.Name());
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH24_STENCIL8, size.x, size.y);
    // OpenGL ES 3 treats a depth texture with linear filtering and no comparison as incomplete, so
    // nearest is required for reading it.
    SetSampling(GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE);
    Attach(m_PictureFramebuffer, device.TextureName(m_Picture));

    if (antiAliasing == AntiAliasing::SmoothEdges) {
        m_Jagged = std::make_shared<RenderTarget>(size.x, size.y);
        m_SmoothEdges.SetTexture("_MainTex", m_Jagged);
        // Both framebuffers share m_Depth here, so the depth never needs copying in this mode.
        Attach(m_SceneFramebuffer, device.TextureName(m_Jagged));
    } else if (antiAliasing == AntiAliasing::Multisample) {
        MakeMultisampled();
    }
}

void SceneBuffers::Attach(GlFramebuffer& framebuffer, GLuint color) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, m_Depth.Name(), 0);
}

void SceneBuffers::MakeMultisampled() {
    glBindFramebuffer(GL_FRAMEBUFFER, m_SceneFramebuffer.Name());
    const auto attach = [this](GlRenderbuffer& buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, k_Samples, format, m_Size.x, m_Size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
    };
    attach(m_ColorSamples, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    // The format has to match that of m_Depth, or OpenGL refuses the depth blit in ResolveSamples.
    attach(m_DepthSamples, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
}

void SceneBuffers::BindForScene() {
    glBindFramebuffer(GL_FRAMEBUFFER,
                      (m_AntiAliasing == AntiAliasing::None ? m_PictureFramebuffer : m_SceneFramebuffer).Name());
    glViewport(0, 0, m_Size.x, m_Size.y);
}

void SceneBuffers::ResolveSamples(GLbitfield buffers) {
    if (m_AntiAliasing == AntiAliasing::Multisample)
        BlitFramebuffer(m_SceneFramebuffer.Name(), m_Size, m_PictureFramebuffer.Name(), {0, 0}, m_Size, buffers);
}

GLuint SceneBuffers::ResolveDepth() {
    ResolveSamples(GL_DEPTH_BUFFER_BIT);
    return m_Depth.Name();
}

void SceneBuffers::ShadeCreases(Painter& painter) {
    const GLuint depth = ResolveDepth();
    // Resolving multisampled depth leaves the picture's framebuffer bound for drawing. With
    // smoothed edges the scene's framebuffer will not do either, as it holds the depth texture
    // being read, so the device's own binding of m_Jagged replaces it.
    BindForScene();
    if (m_Jagged)
        painter.Device().BindTarget(m_Jagged);

    const GlProgram& program = painter.Device().Program("shade_creases.glsl");
    const Mat4& projection = painter.GetView().projection;
    program.Use();
    glUniform2f(program.Location("u_DepthTerms"), projection[2][2], projection[2][3]);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Scales the colour by one minus the shader's alpha and keeps the stored alpha: an alpha of
    // 0.25 takes 0.8 down to 0.6.
    glBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, depth);
    painter.DrawFullscreenTriangle();
    // Releases the depth texture before BindForScene may make it an attachment again.
    glBindTexture(GL_TEXTURE_2D, 0);
    BindForScene();
}

void SceneBuffers::ResolveColor(Painter& painter) {
    ResolveSamples(GL_COLOR_BUFFER_BIT);
    if (m_AntiAliasing == AntiAliasing::SmoothEdges) {
        painter.Device().BindTarget(m_Picture);
        painter.DrawFullscreen(m_SmoothEdges);
    }
}

void SceneBuffers::BindForOverlay() {
    // Lets overlays be tested against the scene's depth. ResolveColor has to come earlier, since
    // it would overwrite anything drawn into the picture.
    ResolveSamples(GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, m_PictureFramebuffer.Name());
    glViewport(0, 0, m_Size.x, m_Size.y);
}

std::size_t SceneBuffers::GraphicsBytes() const {
    // Counts m_Depth once, plus colour and depth at 4 samples each when multisampling: 1 + 2 * 4 =
    // 9 values of 4 bytes, or 36 bytes per pixel.
    const std::size_t samples = m_AntiAliasing == AntiAliasing::Multisample ? 1 + 2 * k_Samples : 1;
    return samples * k_BytesPerSample * m_Size.x * m_Size.y;
}

} // namespace Quarn

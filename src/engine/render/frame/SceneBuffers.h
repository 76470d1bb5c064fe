#pragma once

#include "core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/gl/GlDevice.h"

namespace Quarn {

class Painter;

/// The colour and depth buffers for views of one size, and the anti-aliasing between the scene and the finished
/// picture.
class SceneBuffers {
public:
    SceneBuffers(GlDevice& device, IVec2 size, AntiAliasing antiAliasing);

    bool Suits(IVec2 size, AntiAliasing antiAliasing) const { return size == m_Size && antiAliasing == m_AntiAliasing; }

    void BindForScene();
    /// The depth of what has been drawn so far, as a texture. This unbinds the framebuffer.
    GLuint ResolveDepth();
    /// Darkens the inside corners of what has been drawn so far. It needs one of the kinds of anti-aliasing, because
    /// without any the scene is drawn with the very depth texture that this reads.
    void ShadeCreases(Painter& painter);
    /// Turns the scene into the picture.
    void ResolveColor(Painter& painter);

    const RenderTargetPtr& Picture() const { return m_Picture; }
    /// Binds the picture together with the scene's depth.
    void BindForOverlay();

    /// Without the textures that the device counts.
    std::size_t GraphicsBytes() const;

private:
    void Attach(GlFramebuffer& framebuffer, GLuint color);
    void MakeMultisampled();
    void ResolveSamples(GLbitfield buffers);

    IVec2 m_Size;
    AntiAliasing m_AntiAliasing;
    RenderTargetPtr m_Picture;
    GlTexture m_Depth;
    GlFramebuffer m_PictureFramebuffer;

    /// Where the scene is drawn when that is not straight into the picture.
    GlFramebuffer m_SceneFramebuffer;
    RenderTargetPtr m_Jagged;
    Material m_SmoothEdges;
    GlRenderbuffer m_ColorSamples;
    GlRenderbuffer m_DepthSamples;
};

/// Copies between the whole of one framebuffer and a rectangle of another, scaling smoothly where the sizes differ.
void BlitFramebuffer(GLuint source, IVec2 sourceSize, GLuint destination, IVec2 corner, IVec2 size,
                     GLbitfield buffers = GL_COLOR_BUFFER_BIT);

} // namespace Quarn

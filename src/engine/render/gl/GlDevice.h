#pragma once

#include "engine/render/RenderTarget.h"
#include "engine/render/frame/FrameUse.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlProgram.h"

#include <unordered_map>

namespace Quarn {

/// Everything that one OpenGL context holds on behalf of programs, meshes, textures and targets. The resources
/// themselves know nothing of OpenGL, so they can be made and dropped anywhere and shared between contexts.
class GlDevice {
public:
    /// The context must be current now, in every call and at destruction.
    GlDevice();

    /// The program made from a file in assets/shaders (see GlProgram), compiled on first use.
    const GlProgram& Program(const std::string& file, const std::string& defines = {});

    /// The name of a texture or render target, uploaded if need be; none gives a white pixel. This may change what is
    /// bound to the active texture unit.
    GLuint TextureName(const TexturePtr& texture);
    GlMesh& MeshBuffers(const MeshPtr& mesh);

    /// The name of the framebuffer that draws into a target. It has no depth buffer.
    GLuint FramebufferName(const RenderTargetPtr& target);
    /// Binds that framebuffer, with the viewport over all of it.
    void BindTarget(const RenderTargetPtr& target);

    /// Restores the state that the renderer relies on, after drawing that was not its own.
    void ResetState();
    /// Frees the copies of resources that no longer exist.
    void DropUnused();
    /// Ends a drawn frame: frees the copies of meshes that drawn frames have long stopped using, such as those that
    /// an outline drew once.
    void EndFrame();
    /// The memory taken by the copies.
    std::size_t Bytes() const;

private:
    struct TextureCopy {
        std::weak_ptr<Texture> source;
        std::optional<unsigned> revision;
        GlTexture texture;
        std::optional<GlFramebuffer> framebuffer;
        std::size_t bytes = 0;
    };
    struct MeshCopy {
        /// A mesh that turns away and back within a few seconds is not uploaded again.
        static constexpr std::size_t k_IdleFrames = 600;

        std::weak_ptr<Mesh> source;
        GlMesh buffers;
        FrameUse use{k_IdleFrames};
    };

    TextureCopy& CopyOf(const TexturePtr& texture);
    void Upload(const Texture& texture, TextureCopy& copy) const;

    std::unordered_map<std::string, GlProgram> m_Programs;
    std::unordered_map<const Texture*, TextureCopy> m_Textures;
    std::unordered_map<const Mesh*, MeshCopy> m_Meshes;
    TexturePtr m_White = std::make_shared<Texture>();
    GlVertexArray m_VertexArray;
    GLint m_MaxTextureSize = 0;
    float m_MaxAnisotropy = 1;
};

/// Reads the bottom left of the bound framebuffer.
Image ReadFramebuffer(int width, int height);
/// Sets how the bound texture is sampled.
void SetSampling(GLint minifying, GLint magnifying, GLint wrap);

} // namespace Quarn

/*
 * Keeps one context's copies of textures and meshes, made or refreshed when a resource is asked
 * for. Both maps are keyed by address and go through Entry, which checks by weak reference that a
 * copy still belongs to the same resource; a revision number then decides whether a texture is
 * uploaded again. DropUnused removes copies whose resource has died, and EndFrame those of idle
 * meshes.
 */
#include "engine/render/gl/GlDevice.h"

#include <algorithm>

namespace Quarn {
namespace {

// A just created entry has an empty weak reference, which also counts as expired, so one test
// covers first use and a reused address. Assigning an empty copy clears the revision too, which
// forces an upload.
template <typename Copy, typename Resource>
Copy& Entry(std::unordered_map<const Resource*, Copy>& copies, const std::shared_ptr<Resource>& resource) {
    Copy& copy = copies[resource.get()];
    // A new resource may live at the address of one that died since the last sweep.
    if (copy.source.expired()) {
        copy = {};
        copy.source = resource;
    }
    return copy;
}

} // namespace

GlDevice::GlDevice() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_MaxTextureSize);
    // The software rasteriser offers anisotropic filtering, at five times the cost of a whole textured frame.
    const bool isSoftware =
        std::string_view(reinterpret_cast<const char*>(glGetString(GL_RENDERER))).starts_with("llvmpipe");
    // When this is skipped the limit stays 1, and Upload then sets no anisotropy.
    if (!isSoftware && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &m_MaxAnisotropy);
}

const GlProgram& GlDevice::Program(const std::string& file, const std::string& defines) {
    // Defines end in a line break, which keeps the joined key unambiguous. A program that fails to
    // compile throws before it is stored, so the next call tries again.
    return m_Programs.try_emplace(defines + file, file, defines).first->second;
}

GLuint GlDevice::TextureName(const TexturePtr& texture) {
    return CopyOf(texture ? texture : m_White).texture.Name();
}

GlMesh& GlDevice::MeshBuffers(const MeshPtr& mesh) {
    MeshCopy& copy = Entry(m_Meshes, mesh);
    copy.use.Use();
    return copy.buffers;
}

GlDevice::TextureCopy& GlDevice::CopyOf(const TexturePtr& texture) {
    TextureCopy& copy = Entry(m_Textures, texture);
    if (copy.revision != texture->Revision())
        Upload(*texture, copy);
    return copy;
}

void GlDevice::Upload(const Texture& texture, TextureCopy& copy) const {
    const Image* image = &texture.GetImage();
    Image reduced;
    while (std::max(image->Width(), image->Height()) > m_MaxTextureSize) {
        reduced = image->Halved();
        image = &reduced;
    }
    // An image without pixels still needs storage, so the size then comes from the texture itself.
    const int width = image->IsEmpty() ? texture.Width() : image->Width();
    const int height = image->IsEmpty() ? texture.Height() : image->Height();

    const TextureOptions& options = texture.Options();
    glBindTexture(GL_TEXTURE_2D, copy.texture.Name());
    glTexImage2D(GL_TEXTURE_2D, 0, options.colorSpace == ColorSpace::Srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, width, height,
                 0, GL_RGBA, GL_UNSIGNED_BYTE, image->Pixels().data());
    copy.bytes = sizeof(Pixel) * width * height;
    copy.revision = texture.Revision();

    const bool isSmooth = options.filter == TextureFilter::Smooth;
    const GLint magnifying = isSmooth ? GL_LINEAR : GL_NEAREST;
    const GLint mipmapped = isSmooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    // A mipmapped minifying filter on a texture without mipmaps would leave it incomplete, and it
    // would sample as black.
    SetSampling(options.mipmaps ? mipmapped : magnifying, magnifying,
                options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    if (options.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // The smaller levels add 1/4 + 1/16 and so on, about a third: 262144 bytes at 256 by 256
        // become 349525.
        copy.bytes += copy.bytes / 3;
    }
    if (const float anisotropy = std::min(static_cast<float>(options.anisotropy), m_MaxAnisotropy); anisotropy > 1)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
}

GLuint GlDevice::FramebufferName(const RenderTargetPtr& target) {
    TextureCopy& copy = CopyOf(target);
    // CopyOf has given the texture its storage by now. Later uploads keep the same texture name,
    // so the attachment is made once. Only that first call binds the framebuffer, which is why
    // BindTarget binds it itself.
    if (!copy.framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, copy.framebuffer.emplace().Name());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.texture.Name(), 0);
    }
    return copy.framebuffer->Name();
}

void GlDevice::BindTarget(const RenderTargetPtr& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferName(target));
    glViewport(0, 0, target->Width(), target->Height());
}

void GlDevice::ResetState() {
    glBindVertexArray(m_VertexArray.Name());
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DITHER);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlendEquation(GL_FUNC_ADD);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    // Upload passes tightly packed rows, which another row length would misread.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GlDevice::DropUnused() {
    const auto isUnused = [](const auto& entry) { return entry.second.source.expired(); };
    std::erase_if(m_Textures, isUnused);
    std::erase_if(m_Meshes, isUnused);
}

// Textures are not aged like meshes; their copies stay as long as the resource lives.
void GlDevice::EndFrame() {
    EraseUnused(m_Meshes, [](auto& entry) -> FrameUse& { return entry.second.use; });
}

std::size_t GlDevice::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& [texture, copy] : m_Textures)
        bytes += copy.bytes;
    for (const auto& [mesh, copy] : m_Meshes)
        bytes += copy.buffers.Bytes();
    return bytes;
}

Image ReadFramebuffer(int width, int height) {
    Image image(width, height);
    // Rows arrive bottom first, and four-byte pixels meet the default pack alignment without
    // padding.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    return image;
}

void SetSampling(GLint minifying, GLint magnifying, GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minifying);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnifying);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

} // namespace Quarn

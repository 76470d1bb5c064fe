#pragma once

#include <epoxy/gl.h>

#include <utility>

namespace Quarn {

/// Owns one OpenGL object, which is made when its name is first asked for. It must be used and destroyed while its
/// context is current.
template <auto& Generate, auto& Delete>
class GlObject {
public:
    GlObject() = default;
    GlObject(GlObject&& other) noexcept : m_Name(std::exchange(other.m_Name, 0)) {}
    GlObject& operator=(GlObject other) noexcept {
        std::swap(m_Name, other.m_Name);
        return *this;
    }
    ~GlObject() {
        if (m_Name != 0)
            Delete(1, &m_Name);
    }

    GLuint Name() {
        if (m_Name == 0)
            Generate(1, &m_Name);
        return m_Name;
    }

private:
    GLuint m_Name = 0;
};

using GlBuffer = GlObject<glGenBuffers, glDeleteBuffers>;
using GlFramebuffer = GlObject<glGenFramebuffers, glDeleteFramebuffers>;
using GlRenderbuffer = GlObject<glGenRenderbuffers, glDeleteRenderbuffers>;
using GlTexture = GlObject<glGenTextures, glDeleteTextures>;
using GlVertexArray = GlObject<glGenVertexArrays, glDeleteVertexArrays>;

} // namespace Quarn

#pragma once

#include <epoxy/gl.h>

#include <atomic>
#include <cstdint>
#include <utility>

namespace Quarn {

/// Tells graphics contexts apart: each new one takes a number, and the window whose context is made current says which
/// is current on the thread. Names made in a context that has since been replaced, as after the driver lost it, mean
/// nothing in the new one.
class GlContexts {
public:
    static std::uint64_t New() { return ++s_Made; }
    static std::uint64_t Current() { return t_Current; }
    static void SetCurrent(std::uint64_t context) { t_Current = context; }

private:
    static inline std::atomic<std::uint64_t> s_Made{0};
    static inline thread_local std::uint64_t t_Current = 0;
};

/// Owns one OpenGL object, which is made when its name is first asked for. It must be used and destroyed while its
/// context is current. One made in another context than the current one is made afresh when used, and not deleted:
/// its name may stand for another object here.
template <auto& Generate, auto& Delete>
class GlObject {
public:
    GlObject() = default;
    GlObject(GlObject&& other) noexcept : m_Name(std::exchange(other.m_Name, 0)), m_Context(other.m_Context) {}
    GlObject& operator=(GlObject other) noexcept {
        std::swap(m_Name, other.m_Name);
        std::swap(m_Context, other.m_Context);
        return *this;
    }
    ~GlObject() {
        if (m_Name != 0 && m_Context == GlContexts::Current())
            Delete(1, &m_Name);
    }

    /// Whether it has a name in the current context; what a name was given, such as a texture's storage, is gone with
    /// the context that held it.
    bool IsMade() const { return m_Name != 0 && m_Context == GlContexts::Current(); }

    GLuint Name() {
        if (!IsMade()) {
            Generate(1, &m_Name);
            m_Context = GlContexts::Current();
        }
        return m_Name;
    }

private:
    GLuint m_Name = 0;
    std::uint64_t m_Context = 0;
};

using GlBuffer = GlObject<glGenBuffers, glDeleteBuffers>;
using GlFramebuffer = GlObject<glGenFramebuffers, glDeleteFramebuffers>;
using GlRenderbuffer = GlObject<glGenRenderbuffers, glDeleteRenderbuffers>;
using GlTexture = GlObject<glGenTextures, glDeleteTextures>;
using GlVertexArray = GlObject<glGenVertexArrays, glDeleteVertexArrays>;

} // namespace Quarn

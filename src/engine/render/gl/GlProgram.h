#pragma once

#include "engine/render/gl/GlObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

/// A linked program. Both stages come from one file in assets/shaders, which is compiled once with VERTEX and once
/// with FRAGMENT defined. The version line, precision, `VARYING` (out, then in) and the output `o_Color` are supplied,
/// and `#include "file"` is resolved against that folder.
class GlProgram {
public:
    struct Uniform {
        std::string name;
        GLint location = -1;
        GLenum type = 0;
    };

    /// The binding point of the uniform block "View".
    static constexpr GLuint k_ViewBinding = 0;

    /// `defines` are whole preprocessor lines. Throws `std::runtime_error` with the compiler's message.
    GlProgram(const std::string& file, const std::string& defines);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(m_Name); }
    /// -1, which OpenGL ignores, for a uniform that the program does not use.
    GLint Location(std::string_view uniform) const;
    const std::vector<Uniform>& Uniforms() const { return m_Uniforms; }
    bool ReadsAttribute(GLuint location) const { return (m_Attributes >> location & 1U) != 0; }

private:
    void Inspect();

    GLuint m_Name = 0;
    std::uint64_t m_Context = GlContexts::Current();
    std::vector<Uniform> m_Uniforms;
    unsigned m_Attributes = 0;
};

} // namespace Quarn

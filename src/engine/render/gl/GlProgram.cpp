/*
 * Builds an OpenGL program from one asset file and records what it reads. The constructor expands
 * includes, compiles the text once per stage and links; Inspect then lists uniforms, marks
 * attributes in a bit mask and ties the View block to its binding point. Compile status is not
 * queried per stage: an error makes the link fail, and the remarks gathered so far go into the
 * exception.
 */
#include "engine/render/gl/GlProgram.h"

#include "platform/Files.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <stdexcept>

namespace Quarn {
namespace {

constexpr std::string_view k_Include = "#include \"";
// GLSL ES accepts the version line only at the very start, so this goes before the caller's
// defines.
constexpr const char* k_Preamble = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
constexpr const char* k_VertexPreamble = "#define VERTEX\n#define VARYING out\n";
constexpr const char* k_FragmentPreamble = "#define FRAGMENT\n#define VARYING in\nout vec4 o_Color;\n";

std::string ReadWithIncludes(const std::string& file) {
    std::istringstream lines(ReadAsset("shaders/" + file));
    std::string source;
    for (std::string line; std::getline(lines, line);) {
        // A directive counts only at the start of a line. For #include "view.glsl" the name runs
        // from index 10 to the last quote at 19, which gives 9 characters; that file's own
        // includes are expanded the same way.
        if (line.starts_with(k_Include))
            source += ReadWithIncludes(line.substr(k_Include.size(), line.rfind('"') - k_Include.size()));
        else
            source += line + '\n';
    }
    return source;
}

template <typename GetLog>
std::string ReadLog(GLuint object, GetLog getLog) {
    // Starts out zeroed, so a log that is never written reads as an empty string.
    std::array<char, 4096> log{};
    getLog(object, log.size(), nullptr, log.data());
    return log.data();
}

/// Returns the compiler's remarks.
std::string AttachStage(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {k_Preamble, stage == GL_VERTEX_SHADER ? k_VertexPreamble : k_FragmentPreamble,
                           source.c_str()};
    glShaderSource(shader, std::size(parts), parts, nullptr);
    glCompileShader(shader);
    std::string remarks = ReadLog(shader, glGetShaderInfoLog);
    glAttachShader(program, shader);
    // Only marks the shader: it lives on while attached and goes with the program.
    glDeleteShader(shader);
    return remarks;
}

/// Calls `visit` with the name and type of each active uniform or attribute.
template <typename GetActive, typename Visit>
void ForEachActive(GLuint program, GLenum countQuery, GetActive getActive, Visit visit) {
    GLint count = 0;
    glGetProgramiv(program, countQuery, &count);
    for (GLint index = 0; index < count; ++index) {
        std::array<char, 128> name{};
        GLint size = 0;
        GLenum type = 0;
        getActive(program, index, name.size(), nullptr, &size, &type, name.data());
        visit(name.data(), type);
    }
}

} // namespace

GlProgram::GlProgram(const std::string& file, const std::string& defines) {
    const std::string source = defines + ReadWithIncludes(file);
    m_Name = glCreateProgram();
    std::string remarks = AttachStage(m_Name, GL_VERTEX_SHADER, source);
    remarks += AttachStage(m_Name, GL_FRAGMENT_SHADER, source);
    glLinkProgram(m_Name);

    GLint isLinked = GL_FALSE;
    glGetProgramiv(m_Name, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        remarks += ReadLog(m_Name, glGetProgramInfoLog);
        // The destructor does not run when a constructor throws, so the name is freed here.
        glDeleteProgram(m_Name);
        throw std::runtime_error("The shader " + file + " does not compile: " + remarks);
    }
    Inspect();
}

GlProgram::~GlProgram() {
    if (m_Context == GlContexts::Current())
        glDeleteProgram(m_Name);
}

void GlProgram::Inspect() {
    ForEachActive(m_Name, GL_ACTIVE_UNIFORMS, glGetActiveUniform, [this](const char* name, GLenum type) {
        // Members of the View block have no location of their own and are left out.
        if (const GLint location = glGetUniformLocation(m_Name, name); location >= 0)
            m_Uniforms.push_back({name, location, type});
    });
    ForEachActive(m_Name, GL_ACTIVE_ATTRIBUTES, glGetActiveAttrib, [this](const char* name, GLenum) {
        // Built-in inputs such as gl_VertexID report -1; location 3 sets bit 3, the one
        // ReadsAttribute(3) tests.
        if (const GLint location = glGetAttribLocation(m_Name, name); location >= 0)
            m_Attributes |= 1U << location;
    });
    if (const GLuint block = glGetUniformBlockIndex(m_Name, "View"); block != GL_INVALID_INDEX)
        glUniformBlockBinding(m_Name, block, k_ViewBinding);
}

GLint GlProgram::Location(std::string_view uniform) const {
    const auto found = std::ranges::find(m_Uniforms, uniform, &Uniform::name);
    return found == m_Uniforms.end() ? -1 : found->location;
}

} // namespace Quarn

/*
 * Builds an OpenGL program from two shader bodies, putting in front of each the header that suits
 * the context. build() compiles both stages, links them and keeps only the program, which the
 * destructor deletes, so a context must be current at both times. Compile and link errors go to
 * the log with the shader's name.
 */
#include "app/gl_shader.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/log/log.h"

namespace hh {

// GLSL wants the version line before all else, so the bodies must not bring their own. ES fragment
// shaders have no default precision for float or sampler2DArray and would not compile without
// these lines.
std::string shader_header(GlFlavour flavour) {
    if (flavour == GlFlavour::Es30)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               "precision mediump sampler2DArray;\nprecision mediump sampler2D;\n";
    return "#version 330 core\n";
}

namespace {

// Returns 0 on failure, which is never the name of a shader; otherwise the caller has to delete
// it.
unsigned compile(GLenum kind, const std::string& source, const char* name, Log& log) {
    const GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The length counts the terminator and is 0 when there is no message; one zeroed byte then
        // still reads as an empty string.
        std::vector<char> msg(static_cast<size_t>(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, msg.data());
        log.error(std::string("Shader ") + name +
                  (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                  " does not compile: " + msg.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(GlFlavour flavour, const char* name, const std::string& vertex_body,
                          const std::string& fragment_body, Log& log) {
    const std::string header = shader_header(flavour);
    const unsigned vs = compile(GL_VERTEX_SHADER, header + vertex_body, name, log);
    const unsigned fs = compile(GL_FRAGMENT_SHADER, header + fragment_body, name, log);
    // Checked only after both have compiled, so one run logs the errors of both stages.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Shaders still attached are only marked here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> msg(static_cast<size_t>(std::max(len, 1)));
        glGetProgramInfoLog(program_, len, nullptr, msg.data());
        log.error(std::string("Shader ") + name + " does not link: " + msg.data());
        glDeleteProgram(program_);
        // Keeps the destructor from deleting the program again.
        program_ = 0;
        return false;
    }
    return true;
}

// Gives -1 for a name the linked program does not use, even if the source declares it; glUniform
// calls ignore that location.
int ShaderProgram::uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

}  // namespace hh

/*
 * Compiles a vertex and a fragment shader, links them into one program and uploads uniform values
 * to it. A GL context must be current before construction, since the header put before each source
 * depends on its kind. The Set overloads write to whichever program is in use, so Use has to come
 * first.
 */
#include "engine/render/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

namespace Engine {

namespace {
std::string VersionHeader() {
    // GLSL wants #version ahead of everything else, and ES fragment shaders have no default float
    // precision. The added lines shift the numbers in compiler logs: by one on desktop, by two on
    // ES.
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}
}  // namespace

GLuint GlProgram::Compile(GLenum stage, const std::string& source) {
    const std::string full = VersionHeader() + source;
    const char* text = full.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader did not compile: ") + log);
    }
    return shader;
}

GlProgram::GlProgram(const std::string& vertexSource, const std::string& fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader is a bare GL name that nothing else would free once the exception
        // leaves the constructor.
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof(log), nullptr, log);
        // A constructor that throws never gets its destructor run, so the program is deleted here.
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader program did not link: ") + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(program_);
}

void GlProgram::Set(const char* name, const glm::mat4& value) const {
    // glm stores matrices by column as GL expects, hence no transpose. A name the program lacks
    // gives location -1, which GL silently ignores.
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::vec4& value) const {
    glUniform4fv(Uniform(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::vec3& value) const {
    glUniform3fv(Uniform(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::vec2& value) const {
    glUniform2fv(Uniform(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, int value) const {
    glUniform1i(Uniform(name), value);
}

}  // namespace Engine

#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <string>

namespace Engine {

// A linked GLSL program. Sources are written without a #version line; the right one for the
// context (desktop 3.3 core or GLES 3.0) is put in front. Throws std::runtime_error with the
// compiler's log when a shader does not build.
class GlProgram {
public:
    GlProgram(const std::string& vertexSource, const std::string& fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void Set(const char* name, const glm::mat4& value) const;
    void Set(const char* name, const glm::vec4& value) const;
    void Set(const char* name, const glm::vec3& value) const;
    void Set(const char* name, const glm::vec2& value) const;
    void Set(const char* name, int value) const;

private:
    static GLuint Compile(GLenum stage, const std::string& source);
    GLuint program_ = 0;
};

}  // namespace Engine

// A linked GL program built from shader bodies written once in the GLSL ES 3.00 subset, with named uniforms.
#pragma once

#include "engine/gfx/GlApi.h"
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// Desktop GL 3.3 core, or GLES 3.0 / WebGL 2 for phone and browser builds.
enum class ShaderDialect { Desktop330, Es300 };

// The first lines a shader body is compiled with in that dialect.
std::string shaderPreamble(ShaderDialect dialect);

class GlShader {
  public:
    // Null when a stage does not compile or the program does not link; `error` then names the shader, the
    // stage and carries GL's info log.
    static std::unique_ptr<GlShader> build(std::string name, std::string_view vertexBody,
                                           std::string_view fragmentBody, std::string* error = nullptr,
                                           ShaderDialect dialect = ShaderDialect::Desktop330);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    void use() const { glUseProgram(program_); }
    GLuint program() const { return program_; }
    const std::string& name() const { return name_; }

    // -1 for a uniform the program does not have (or the compiler dropped); setters ignore it then.
    GLint uniform(const char* name);
    void set(const char* name, float v) { glUniform1f(uniform(name), v); }
    void set(const char* name, int v) { glUniform1i(uniform(name), v); }
    void set(const char* name, const glm::vec2& v) { glUniform2f(uniform(name), v.x, v.y); }
    void set(const char* name, const glm::vec3& v) { glUniform3f(uniform(name), v.x, v.y, v.z); }
    void set(const char* name, const glm::vec4& v) { glUniform4f(uniform(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const glm::mat3& m);
    void set(const char* name, const glm::mat4& m);

  private:
    GlShader(std::string name, GLuint program) : name_(std::move(name)), program_(program) {}

    std::string name_;
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace engine

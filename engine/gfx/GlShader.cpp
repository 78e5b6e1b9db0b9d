// Compiles and links shader programs; failures come back with GL's own words.
#include "engine/gfx/GlShader.h"

#include "engine/core/Log.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace engine {

// Turns shader bodies into a linked GL program and gives access to its uniforms by name. build
// puts the dialect's preamble before each body, because #version has to come first, then compiles
// both stages, links them and hands back a GlShader that owns the program. After that, use must be
// called before set, since glUniform writes to the program in use.
std::string shaderPreamble(ShaderDialect dialect) {
    if (dialect == ShaderDialect::Es300) return "#version 300 es\nprecision mediump float;\n";
    return "#version 330 core\n";
}

namespace {

// GL's length counts the closing zero and is 0 when there is no log; the one-byte minimum then
// yields an empty string.
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, with the info log in `log` and the shader object already deleted; on
// success the caller has to delete it.
GLuint compileStage(GLenum stage, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<GlShader> GlShader::build(std::string name, std::string_view vertexBody,
                                          std::string_view fragmentBody, std::string* error,
                                          ShaderDialect dialect) {
    auto fail = [&](const std::string& message) -> std::unique_ptr<GlShader> {
        Log::error(message);
        if (error) *error = message;
        return nullptr;
    };
    const std::string preamble = shaderPreamble(dialect);
    std::string log;
    GLuint vertex = compileStage(GL_VERTEX_SHADER, preamble + std::string(vertexBody), log);
    if (!vertex) return fail("shader \"" + name + "\": vertex stage does not compile:\n" + log);
    GLuint fragment = compileStage(GL_FRAGMENT_SHADER, preamble + std::string(fragmentBody), log);
    if (!fragment) {
        // The vertex stage did compile, so it has to be deleted on this way out.
        glDeleteShader(vertex);
        return fail("shader \"" + name + "\": fragment stage does not compile:\n" + log);
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The program keeps what it needs; the stages go with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = programLog(program);
        glDeleteProgram(program);
        return fail("shader \"" + name + "\": program does not link:\n" + log);
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<GlShader>(new GlShader(std::move(name), program));
}

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

// Asks GL for a location once per name and caches the answer, -1 included, so a missing uniform is
// not queried again either.
GLint GlShader::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, location);
    return location;
}

void GlShader::set(const char* name, const glm::mat3& m) {
    // glm stores matrices column by column, as GL expects, hence no transpose.
    glUniformMatrix3fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

void GlShader::set(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace engine

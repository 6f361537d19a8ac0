/*
 * Compiles and links a vertex and fragment shader pair into one program, adapting the source to
 * the GL flavour in use. Compile and link failures surface as exceptions carrying the driver's
 * log. A GL context must be current for construction and destruction.
 */
#include "engine/render/gl_program.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace quarn {

namespace {

// Shaders are written once, for desktop GL 3.3; OpenGL ES 3.0 (and so WebGL 2) takes the same body
// under its own version line and default precisions.
std::string forThisContext(const char* source) {
#ifdef QUARN_GLES
    constexpr std::string_view desktop = "#version 330 core\n";
    std::string_view body = source;
    // The version directive has to come first in a shader, so the desktop line is cut before the
    // ES header goes on. Only this exact line, newline included, is recognised.
    if (body.starts_with(desktop)) body.remove_prefix(desktop.size());
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n" +
           std::string(body);
#else
    return source;
#endif
}

GLuint compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    const std::string text = forThisContext(source);
    const char* pointer = text.c_str();
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // Attached shaders are only marked here; GL frees them when the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        // A throwing constructor never reaches the destructor, so the program is deleted here.
        glDeleteProgram(id_);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace quarn

#pragma once
// A linked GLSL program; construction throws std::runtime_error with the compiler's log.
#include "engine/render/gl.h"

#include <string>

namespace quarn {

class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace quarn
